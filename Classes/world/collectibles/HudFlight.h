#pragma once

#include "engine/Random.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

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

    // One of a handful that burst from a point of the screen before they gather at the icon.
    static void scatterCoin(engine::Node& hud, const std::string& image, engine::Vec2 origin, const engine::Node& icon)
    {
        using namespace engine;
        constexpr float kScatterWidths = 2.5f;
        Sprite* coin = Sprite::create(image);
        if (!coin)
            return;
        coin->setPosition(origin);
        coin->setScale(0.5f);
        coin->setGlobalZOrder(1);
        hud.addChild(coin);
        const float reach = kScatterWidths * coin->getContentSize().width;
        const Vec2 control = origin + Vec2{randomBetween(-reach, reach), randomBetween(-reach, reach)};
        flyCoin(*coin, control, icon, randomBetween(0.5f, 1), engine::ease::sineOut, engine::ease::sineOut);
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
