#pragma once

#include "core/screens/Popup.h"

namespace engine::http {
struct Response;
}

class GameContentLayer;

// Where the picture that goes with a report from a race is kept.
std::string getFeedbackScreenshotPath();

// A form that posts the player's words to the defect-report address. Over a race it pauses that, and sends its
// screenshot.
class FeedbackPopup : public Popup {
public:
    // Null from the menus.
    static FeedbackPopup* create(GameContentLayer* raceLayer) { return engine::makeAndInit<FeedbackPopup>(raceLayer); }
    bool init(GameContentLayer* raceLayer);

    // Whether the player can mark the report as a defect.
    void setFeedbackTypeVisible(bool shown);

    void onExit() override;

private:
    static void onHttpRequestCompleted(const engine::http::Response& response);
    void onKeyPressed(const engine::KeyEvent& event);
    void send();

    engine::Weak<GameContentLayer> race;
};
