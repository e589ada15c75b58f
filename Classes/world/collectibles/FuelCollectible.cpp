#include "world/collectibles/FuelCollectible.h"

#include "core/widgets/HudFlight.h"
#include "engine/Random.h"
#include "progress/PlayerInfo.h"
#include "world/RaceHud.h"
#include "world/RaceLayer.h"

using namespace engine;

namespace {

constexpr float kRefuelDelaySeconds = 0.8f;
// The canister swings out, down and forwards, by at most this many of its widths for each control point.
constexpr float kSwingWidths = 2.5f;

void flyToIcon(Sprite& canister, const Node& icon)
{
    const float reach = kSwingWidths * canister.getContentSize().width * canister.getScale();
    const auto swing = [reach] { return Vec2{randomBetween(reach / 2, reach), -randomBetween(reach / 2, reach)}; };
    const Vec2 control = canister.getPosition() + swing();
    HudFlight{control, control + swing(), HudFlight::positionOf(icon)}.fly(canister);
}

// Swells for two thirds of the pulse and settles in the last, the whole pulse under one easing.
void pulseOnArrival(Node& icon)
{
    constexpr float kSwellSeconds = 0.2f;
    constexpr float kSettleSeconds = 0.1f;
    constexpr float kSwellScale = 1.1f;
    constexpr float kTurn = kSwellSeconds / (kSwellSeconds + kSettleSeconds);
    const auto scaleAt = [&icon](float t) {
        const float swell = t < kTurn ? t / kTurn : (1 - t) / (1 - kTurn);
        icon.setScale(1 + (kSwellScale - 1) * swell);
    };
    icon.runAction(act::sequence(act::delay(HudFlight::kSeconds),
                                 act::tween(kSwellSeconds + kSettleSeconds, scaleAt, ease::sineInOut)));
}

} // namespace

void FuelCollectible::collected(bool byPlayer)
{
    if (RaceHud* hud = layer.getHud())
        hud->updateFuelDistanceFloater(nullptr);
    playSound();
    RaceCar* car = layer.getPlayerCar();
    const auto refuel = [byPlayer, car] {
        if (!byPlayer)
            return;
        car->refuel();
        car->setRefuelPending(false);
        PlayerInfo::instance->addFuelCollected();
    };

    Node* icon = getFuelIcon();
    if (!icon) {
        refuel();
        riseAndFade();
        return;
    }
    // A ghost's canister fills no tank, so it must not hold off the end of the player's run.
    if (byPlayer)
        car->setRefuelPending(true);
    layer.runAction(act::after(kRefuelDelaySeconds, refuel));
    if (Sprite* twin = addTwinToHud())
        flyToIcon(*twin, *icon);
    pulseOnArrival(*icon);
    vanish();
}
