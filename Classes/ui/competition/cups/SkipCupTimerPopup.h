#pragma once

#include "core/screens/Popup.h"

// Offers to open a super cup at once, for gems or a video. It takes the payment; its creator opens the cup.
class SkipCupTimerPopup : public Popup {
public:
    // Closed is also the answer when the timer runs out.
    enum class SkipPopupClosedState { SkippedWithGems, Closed, SkippedWithVideo, WantsGems };
    using Callback = std::function<void(SkipPopupClosedState)>;

    // The callback runs once, just before the popup removes itself.
    static SkipCupTimerPopup* create(const std::string& cupId, Callback onClosed)
    {
        return engine::makeAndInit<SkipCupTimerPopup>(cupId, std::move(onClosed));
    }
    bool init(const std::string& id, Callback callback);

    void close() override { answer(SkipPopupClosedState::Closed); }
    void update(float dt) override;

private:
    bool initStudio(const std::string& file);
    void payWithGems();
    void watchVideo();
    void answer(SkipPopupClosedState state);

    std::string cupId;
    Callback onClosed; // empty once it has been answered
};
