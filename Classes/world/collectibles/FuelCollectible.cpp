#include "world/collectibles/FuelCollectible.h"

#include "engine/Random.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "vehicles/PlayerCar.h"
#include "world/collectibles/HudFlight.h"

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

void pulseOnArrival(Node& icon)
{
    icon.runAction(act::sequence(act::delay(HudFlight::kSeconds), act::scaleTo(0.2f, 1.1f, ease::sineIn),
                                 act::scaleTo(0.1f, 1, ease::sineOut)));
}

} // namespace

void FuelCollectible::collected(bool byPlayer)
{
    if (GameUiLayer* hud = layer.getGameUiLayer())
        hud->updateFuelDistanceFloater(nullptr);
    playSound();
    PlayerCar* car = layer.getPlayerCar();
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
    car->setRefuelPending(true);
    layer.runAction(act::after(kRefuelDelaySeconds, refuel));
    if (Sprite* twin = addTwinToHud())
        flyToIcon(*twin, *icon);
    pulseOnArrival(*icon);
    vanish();
}
