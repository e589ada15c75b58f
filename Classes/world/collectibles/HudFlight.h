#pragma once

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

// How a pick-up's picture travels to its icon on the HUD.
struct HudFlight {
    static constexpr float kSeconds = 0.6f;

    static engine::Vec2 positionOf(const engine::Node& icon)
    {
        return icon.convertToWorldSpace(icon.getAnchorPointInPoints());
    }

    // Coins come up at their icon from below, and shrink on the way.
    static void flyCoin(engine::Node& coin, engine::Vec2 control, const engine::Node& icon, float seconds,
                        engine::Ease pathEase, engine::Ease shrinkEase)
    {
        constexpr float kApproachPoints = 96;
        constexpr float kArrivalScale = 0.25f;
        const engine::Vec2 end = positionOf(icon);
        HudFlight{control, end - engine::Vec2(0, kApproachPoints), end, seconds, pathEase}.fly(coin);
        coin.runAction(engine::act::scaleTo(seconds, kArrivalScale, shrinkEase));
    }

    // The picture fades as it arrives, and then removes itself.
    void fly(engine::Node& picture) const
    {
        namespace act = engine::act;
        picture.runAction(act::sequence(act::bezierTo(seconds, control1, control2, end, ease), act::removeSelf()));
        picture.runAction(act::fadeOut(seconds, engine::ease::quinticIn));
    }

    engine::Vec2 control1;
    engine::Vec2 control2;
    engine::Vec2 end;
    float seconds = kSeconds;
    engine::Ease ease;
};
