// Currencies, experience, rank and worlds.

#include "content/Economy.h"
#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldManager.h"
#include "core/utils/Saturate.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/BusinessIntelligence.h"
#include "progress/PersonalBest.h"
#include "progress/PlayerInfo.h"
#include "progress/Rows.h"

using namespace engine;

namespace {

// Saved careers depend on these.
constexpr int kBalanceOffset = 7;
// Differs from the balance offset, so equal amounts are stored differently: 100 is kept as 107 in
// a balance and as 113 in a total.
constexpr int kTotalOffset = 13;

// Values up to the offset read as 0, a stored 0 included. With offset 7, stored 12 gives 5, while
// 7 and 3 both give 0.
int decode(int stored, int offset)
{
    return stored > offset ? stored - offset : 0;
}

// A negative amount becomes 0 before the offset is added, so no encoded value starts below its
// offset. The sum is a double, so it cannot overflow an int before saturateToInt gets it.
int encode(double amount, int offset)
{
    return saturateToInt(std::max(amount, 0.0) + offset);
}

// Decodes, adds and encodes again, so the offset is never counted twice. With offset 7, stored 107
// and amount 50 give 100 + 50 = 150, stored as 157; amount -150 gives -50, which is held at 0 and
// stored as 7.
int changedBy(int stored, double amount, int offset)
{
    return encode(decode(stored, offset) + amount, offset);
}

} // namespace

// The whole part is the level and the fraction is the progress within it: 4.25 means level 4 with
// progress 0.25.
float getLevel(int xp)
{
    return Economy::getInstance()->getPlayerLevel(xp);
}

int PlayerInfo::getCoins(const GameStatus& career)
{
    return decode(career.coins(), kBalanceOffset);
}

int PlayerInfo::getDiamonds(const GameStatus& career)
{
    return decode(career.diamonds(), kBalanceOffset);
}

int PlayerInfo::getTotalCoinsEarned(const GameStatus& career)
{
    return decode(career.totalcoinsearned(), kTotalOffset);
}

int PlayerInfo::getTotalGemsEarned(const GameStatus& career)
{
    return decode(career.totalgemsearned(), kTotalOffset);
}

void PlayerInfo::startBalances()
{
    // The starting gems go into the total earned as well as the balance, so both begin at the same
    // amount.
    const int gems = Economy::getInstance()->initialGemAmount;
    gameStatus->set_coins(encode(0, kBalanceOffset));
    gameStatus->set_diamonds(encode(gems, kBalanceOffset));
    gameStatus->set_totalgemsearned(encode(gems, kTotalOffset));
}

void PlayerInfo::addCoins(int amount, std::optional<Vec2> screenPosition)
{
    // Handlers run before the new balance is stored, so one that calls getCoins still reads the
    // old amount. The flag tells a missing position from a real one that equals the default Vec2.
    onCoinsAdded(this, amount, screenPosition.has_value(), screenPosition.value_or(Vec2()));
    gameStatus->set_coins(changedBy(gameStatus->coins(), amount, kBalanceOffset));
    gameStatus->set_totalcoinsearned(changedBy(gameStatus->totalcoinsearned(), amount, kTotalOffset));
    changed();
}

void PlayerInfo::addDiamonds(int amount, std::optional<Vec2> screenPosition)
{
    onDiamondsAdded(this, amount, screenPosition.has_value(), screenPosition.value_or(Vec2()));
    gameStatus->set_diamonds(changedBy(gameStatus->diamonds(), amount, kBalanceOffset));
    gameStatus->set_totalgemsearned(changedBy(gameStatus->totalgemsearned(), amount, kTotalOffset));
    changed();
}

bool PlayerInfo::useCoins(int amount)
{
    if (getCoins() < amount)
        return false;
    // Only the balance goes down; the total earned keeps what has been spent. The factor -1.0
    // makes the negation a double.
    gameStatus->set_coins(changedBy(gameStatus->coins(), -1.0 * amount, kBalanceOffset));
    changed();
    BusinessIntelligence::onCoinsUsed(amount);
    return true;
}

bool PlayerInfo::useDiamonds(int amount)
{
    if (getDiamonds() < amount)
        return false;
    gameStatus->set_diamonds(changedBy(gameStatus->diamonds(), -1.0 * amount, kBalanceOffset));
    changed();
    BusinessIntelligence::onGemsUsed(amount);
    return true;
}

int PlayerInfo::getPlayerXp() const
{
    return gameStatus->playerxp();
}

void PlayerInfo::addPlayerXp(int xp)
{
    gameStatus->set_playerxp(addSaturated(getPlayerXp(), xp));
    changed();
}

int PlayerInfo::getPlayerLevelWithXp(int xp)
{
    return saturateToInt(std::floor(getLevel(xp)));
}

float PlayerInfo::getPlayerLevelProgressWithXp(int xp)
{
    return getLevel(xp) - std::floor(getLevel(xp));
}

float PlayerInfo::getWcRank() const
{
    return gameStatus->wcrank();
}

void PlayerInfo::setWcRank(float rank)
{
    // A negative rank is kept as 0, and so is NaN, because its comparison is false.
    const float kept = rank > 0 ? rank : 0;
    gameStatus->set_wcrank(kept);
    gameStatus->set_maxwcrank(kept);
    BusinessIntelligence::onRankChanged(saturateToInt(kept));
}

int PlayerInfo::getAllowedLevelTier() const
{
    return gameStatus->allowedleveltier();
}

// The tier can only rise; an equal or lower one is ignored.
void PlayerInfo::setAllowedLevelTier(int tier)
{
    if (tier > getAllowedLevelTier())
        gameStatus->set_allowedleveltier(tier);
}

// A threshold below 1 means no lock. Otherwise one world with a best distance at the threshold is
// enough to open the mode; worlds without a distance level do not help.
bool PlayerInfo::isRaceModeLocked() const
{
    const int needed = GameData::getInstance()->wcUnlockDistance;
    return needed >= 1 &&
           std::ranges::none_of(WorldManager::getInstance()->getDefinitions(), [=](const WorldDefinition* world) {
               const LevelDefinition* level = world->getDistanceLevel();
               return level && PersonalBest::bestDistance(level->id) >= needed;
           });
}

bool PlayerInfo::isOwnedWorld(const std::string& worldId) const
{
    return containsId(gameStatus->ownedworlds(), worldId);
}

int PlayerInfo::getOwnedWorldCount() const
{
    return gameStatus->ownedworlds_size();
}

void PlayerInfo::addOwnedWorld(const std::string& worldId)
{
    // The achievement step depends on addOnce reporting an addition, so the count follows the
    // list.
    if (addOnce(*gameStatus->mutable_ownedworlds(), worldId))
        addAchievementSteps(AchievementId::AllWorlds, 1);
}

int PlayerInfo::getUnlockedCupCount() const
{
    return gameStatus->unlockedraces_size();
}
