#pragma once

#include "engine/Random.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

// How a pick-up's picture travels to its icon on the HUD, and earned money to its counter in the menu bar.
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

    // One piece of earned money bursts out where it was earned, by up to 2.5 of its widths, and flies to its icon.
    // It is added to `parent` and drawn above all else. Nothing when the picture is missing.
    static void scatter(engine::Node& parent, const std::string& picture, engine::Vec2 from, const engine::Node& icon)
    {
        constexpr float kStartScale = 0.5f;
        constexpr float kScatterWidths = 2.5f;
        engine::Sprite* piece = engine::Sprite::create(picture);
        if (!piece)
            return;
        piece->setPosition(from);
        piece->setScale(kStartScale);
        piece->setGlobalZOrder(1);
        parent.addChild(piece);
        const float reach = kScatterWidths * piece->getContentSize().width;
        const engine::Vec2 control =
            from + engine::Vec2{engine::randomBetween(-reach, reach), engine::randomBetween(-reach, reach)};
        flyCoin(*piece, control, icon, engine::randomBetween(0.5f, 1), engine::ease::sineOut, engine::ease::sineOut);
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
