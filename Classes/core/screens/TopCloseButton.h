#pragma once

#include "engine/scene/Node.h"

#include <vector>

// Popups stack, each with a close button at its dialog's corner, and the shade of the one on top dims what lies below
// without hiding it. So only the close button of the popup on top is shown: each one that comes on screen hides the
// one below it, and shows it again when it goes.
class TopCloseButton : public engine::Component {
public:
    static TopCloseButton* create() { return engine::make<TopCloseButton>(); }
    ~TopCloseButton() override { leave(); }

    void onEnter() override;
    void onExit() override { leave(); }

private:
    void leave();

    // Hidden here, because another one covers it.
    bool coveredByAnother = false;
    // In the order in which they came on screen.
    static inline std::vector<TopCloseButton*> onScreen;
};
