#pragma once

#include "core/screens/Popup.h"

// Stands where a phone would show an ad or the store: the simulations say what they are, and a computer without a
// store says so.
class HostPopup : public Popup {
public:
    struct Content {
        std::string title;
        std::string message;
        std::string button; // with one it waits for the player
        float seconds = 0;  // without, it goes through by itself after this time
    };

    // The answer comes exactly once: false when it is cancelled, or loses its scene.
    static void run(const Content& content, std::function<void(bool wentThrough)> answer);
    bool init(const Content& content);

private:
    void complete();

    bool wentThrough = false;
};
