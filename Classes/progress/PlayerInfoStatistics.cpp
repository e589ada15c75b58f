// Counters, and the achievements that count along.

#include "core/LocalizationManager.h"
#include "core/utils/Saturate.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/NotificationManager.h"
#include "progress/PlayerInfo.h"
#include "progress/Rows.h"
#include "progress/achievements/AchievementManager.h"

namespace {

// Counters go through here so that one at the top of its range does not overflow.
int plusOne(int count)
{
    return addSaturated(count, 1);
}

} // namespace

// Null when no vehicle is selected or the career has no row for it. With a row,
// mutable_vehiclestats creates missing stats, so the caller can write through the pointer even
// though this method is const.
VehicleStats* PlayerInfo::getCurrentStats() const
{
    VehicleStatus* vehicle = getCurrentVehicleStatus();
    return vehicle ? vehicle->mutable_vehiclestats() : nullptr;
}

void PlayerInfo::addRaceStart()
{
    gameStatus->set_totalracestarts(plusOne(gameStatus->totalracestarts()));
    changed();
}

void PlayerInfo::addDistanceStart()
{
    gameStatus->set_totaldistancestarts(plusOne(gameStatus->totaldistancestarts()));
    changed();
}

void PlayerInfo::addRaceFinished()
{
    VehicleStats* stats = getCurrentStats();
    // Without vehicle stats nothing is counted, which keeps the career total in step with the
    // vehicle's own count.
    if (!stats)
        return;
    stats->set_racesfinished(plusOne(stats->racesfinished()));
    gameStatus->set_totalracesfinished(plusOne(gameStatus->totalracesfinished()));
    changed();
}

void PlayerInfo::addRaceVictory()
{
    // Here the vehicle is optional: the career total and the achievement count the win even when
    // there are no vehicle stats.
    if (VehicleStats* stats = getCurrentStats())
        stats->set_raceswon(plusOne(stats->raceswon()));
    gameStatus->set_totalracevictories(plusOne(gameStatus->totalracevictories()));
    addAchievementSteps(AchievementType::WinRaces, 1);
    changed();
}

void PlayerInfo::addCupVictory()
{
    gameStatus->set_totalcupvictories(plusOne(gameStatus->totalcupvictories()));
    addAchievementSteps(AchievementType::WinCups, 1);
    changed();
}

void PlayerInfo::addCoinCollected()
{
    gameStatus->set_totalcoinscollected(plusOne(gameStatus->totalcoinscollected()));
    changed();
}

void PlayerInfo::addFuelCollected()
{
    gameStatus->set_totalfuelcanisterscollected(plusOne(gameStatus->totalfuelcanisterscollected()));
    changed();
}

void PlayerInfo::addAirtime(float seconds)
{
    VehicleStats* stats = getCurrentStats();
    // Returns before either figure is touched, so airtime is added to both the vehicle and the
    // career or to neither.
    if (!stats)
        return;
    stats->set_airtime(stats->airtime() + seconds);
    gameStatus->set_totalairtime(addSaturated(gameStatus->totalairtime(), seconds));
    changed();
}

void PlayerInfo::addWheelieTime(float seconds)
{
    VehicleStats* stats = getCurrentStats();
    if (!stats)
        return;
    stats->set_wheelietime(stats->wheelietime() + seconds);
    gameStatus->set_totalwheelietime(addSaturated(gameStatus->totalwheelietime(), seconds));
    changed();
}

void PlayerInfo::addFlip()
{
    VehicleStats* stats = getCurrentStats();
    if (!stats)
        return;
    stats->set_flips(plusOne(stats->flips()));
    gameStatus->set_totalflips(plusOne(gameStatus->totalflips()));
    addAchievementSteps(AchievementType::Flips, 1);
    changed();
}

void PlayerInfo::addBackflip()
{
    // Comes before the stats check, so a backflip moves the achievement on even when no vehicle
    // can take the count.
    addAchievementSteps(AchievementType::BackFlips, 1);
    VehicleStats* stats = getCurrentStats();
    if (!stats)
        return;
    stats->set_backflips(plusOne(stats->backflips()));
    gameStatus->set_totalbackflips(plusOne(gameStatus->totalbackflips()));
    changed();
}

void PlayerInfo::addNeckflip()
{
    VehicleStats* stats = getCurrentStats();
    if (!stats)
        return;
    stats->set_neckflips(plusOne(stats->neckflips()));
    gameStatus->set_totalneckflips(plusOne(gameStatus->totalneckflips()));
    addAchievementSteps(AchievementType::NeckFlips, 1);
    changed();
}

void PlayerInfo::addTotalDistance(float metres)
{
    if (VehicleStats* stats = getCurrentStats())
        stats->set_totaldistance(addSaturated(stats->totaldistance(), metres));
    gameStatus->set_totaldistance(gameStatus->totaldistance() + metres);
    // Achievement steps are whole numbers, so the metres are converted to an int here, while the
    // career total above adds them as a float.
    addAchievementSteps(AchievementType::TotalDistance, saturateToInt(metres));
    changed();
}

// Never returns null: a missing row is added as locked, so even a lookup can change the career.
// The enum value is stored as an int, so renumbering AchievementId would tie existing rows to
// other achievements.
Achievement* PlayerInfo::getAchievement(AchievementId id)
{
    if (Achievement* known = findRow(gameStatus->achievements(), &Achievement::id, static_cast<int>(id)))
        return known;
    Achievement* achievement = gameStatus->add_achievements();
    achievement->set_id(static_cast<int>(id));
    achievement->set_unlocked(false);
    return achievement;
}

void PlayerInfo::addAchievementSteps(AchievementId id, int steps)
{
    // Checked before getAchievement, which would otherwise add a row for an id that has no
    // definition.
    const AchievementDefinition* definition = AchievementManager::getInstance()->getAchievement(id);
    if (!definition)
        return;
    Achievement* achievement = getAchievement(id);
    // Steps stop at the number the definition asks for. With 10 needed, 9 done and 3 added, 12 is
    // cut to 10 and the achievement unlocks. Later calls reach unlockAchievement again, which
    // ignores an unlocked one.
    achievement->set_steps(std::min(addSaturated(achievement->steps(), steps), definition->steps));
    if (achievement->steps() >= definition->steps)
        unlockAchievement(achievement);
}

// One event moves every achievement of the type, so a single win can count towards several goals
// with different step numbers.
void PlayerInfo::addAchievementSteps(AchievementType type, int steps)
{
    for (const AchievementDefinition* definition : AchievementManager::getInstance()->getAchievementsOfType(type))
        addAchievementSteps(definition->id, steps);
}

void PlayerInfo::unlockAchievement(Achievement* achievement)
{
    const auto* definition =
        AchievementManager::getInstance()->getAchievement(static_cast<AchievementId>(achievement->id()));
    // The flag makes the notification appear once per achievement. An achievement without a
    // definition stays locked, since there is no name or icon to show.
    if (!definition || achievement->unlocked())
        return;
    achievement->set_unlocked(true);
    NotificationManager::getInstance()->showNotification(localized("Achievement!"), definition->getLocalizedName(),
                                                         definition->icon, engine::Vec2(), 3.0f);
}

// Unlocks directly and leaves the step count as it is, so an unlocked achievement may have fewer
// steps than its definition asks for. The definition is checked first because getAchievement adds
// a row for an id it does not find.
void PlayerInfo::unlockAchievement(AchievementId id)
{
    if (AchievementManager::getInstance()->getAchievement(id))
        unlockAchievement(getAchievement(id));
}
