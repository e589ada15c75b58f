/*
 * Pays for a coin at once when there is no HUD icon to fly to, or else after a delay that covers
 * the flight. Sound and flight come with any collector, payment only with the player.
 */
#include "world/collectibles/CoinCollectible.h"

#include "content/objects/CollectibleDefinition.h"
#include "core/widgets/HudFlight.h"
#include "engine/Random.h"
#include "progress/PlayerInfo.h"
#include "world/RaceLayer.h"

using namespace engine;

namespace {

constexpr float kPaymentDelaySeconds = 0.65f;
// The coin first leaps up by at most this many of its heights.
constexpr float kLeapHeights = 2.5f;

} // namespace

void CoinCollectible::collected(bool byPlayer)
{
    playSound();
    // Captures values and the layer but not this coin, which has vanished when the delayed payment
    // runs.
    const auto pay = [byPlayer, race = &layer, amount = definition.amount] {
        if (!byPlayer)
            return;
        PlayerInfo::instance->addCoins(amount);
        PlayerInfo::instance->addCoinCollected();
        race->countCollectedCoins(amount);
    };

    const Node* icon = getCoinIcon();
    if (!icon) {
        pay();
        riseAndFade();
        return;
    }
    layer.runAction(act::after(kPaymentDelaySeconds, pay));
    if (Sprite* twin = addTwinToHud()) {
        // A picture 40 high leaps between 50 and 100.
        const float leap = kLeapHeights * twin->getContentSize().height * randomBetween(0.5f, 1);
        HudFlight::flyCoin(*twin, twin->getPosition() + Vec2(0, leap), *icon, HudFlight::kSeconds, {}, ease::sineIn);
    }
    vanish();
}
