/*
 * Pays a distance mission's reward when the player takes the sack, and shows it as bursts of coins
 * that fly to the HUD. Without a mission, or with another collector, it ends after the sound and
 * the animation.
 */
#include "world/collectibles/CoinSackCollectible.h"

#include "content/levels/LevelDefinition.h"
#include "core/widgets/HudFlight.h"
#include "progress/PlayerInfo.h"
#include "progress/missions/MissionManager.h"
#include "world/RaceHud.h"
#include "world/RaceLayer.h"
#include "world/collectibles/CollectibleIds.h"

using namespace engine;

namespace {

constexpr int kBursts = 5;
constexpr float kBurstIntervalSeconds = 0.2f;

int coinsPerBurst(int reward)
{
    // A reward below 100 gives 1 coin, 250 gives 3, and 500 or more gives 6.
    return std::min(reward / 100, 5) + 1;
}

void burst(RaceHud* hud, Vec2 origin, int count)
{
    // Asked at each burst, since bursts run later than the pick-up.
    if (!hud || !hud->getCoinIcon())
        return;
    for (int i = 0; i < count; ++i)
        HudFlight::scatter(*hud, "textures/collectibles/coin_bronze.png", origin, *hud->getCoinIcon());
}

} // namespace

CoinSackCollectible::CoinSackCollectible(RaceLayer& layer, b2Vec2 position, const CollectibleDefinition& definition)
    : Collectible(layer, position, definition)
{
    addGlow(1);
}

void CoinSackCollectible::collected(bool byPlayer)
{
    playSound();
    riseAndFade();
    const std::string missionId = distanceMissionId(layer.getLevelDefinition()->buttonId);
    const auto mission = byPlayer ? MissionManager::getInstance()->getBackgroundMission(missionId) : nullptr;
    if (!mission)
        return;

    // The report raises the mission's level, which decides the reward.
    layer.setDistanceTarget(std::max(body->GetPosition().x, targetDistance));
    // Reports the farther of the sack's place and its target: a sack at 498 that was laid for 500
    // still reports 500.
    layer.distanceTargetCollected(layer.getDistanceTarget());
    const int reward = mission->getCompletionReward().first;
    PlayerInfo::instance->addCoins(reward);

    // On the layer, since the bursts outlast this node.
    const auto showBurst = [race = &layer, origin = getScreenPosition(), reward] {
        burst(race->getHud(), origin, coinsPerBurst(reward));
    };
    // The bursts start at 0, 0.2, 0.4, 0.6 and 0.8 seconds.
    for (int i = 0; i < kBursts; ++i)
        layer.runAction(act::after(i * kBurstIntervalSeconds, showBurst));
}
