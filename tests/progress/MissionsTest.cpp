/*
 * Follows missions from their definitions through races, saves and daily refills. Most tests write
 * their own mission files with start(), which has to come before anything else asks for the
 * manager; one uses the shipped files instead. Progress made in a race lives in the running
 * missions until the race scene is left, and reloadMissions() then shows what reached the player's
 * record. Daily missions also depend on the connection to the server and on the clock.
 */
#include "content/GameData.h"
#include "content/levels/UnlockablesManager.h"
#include "core/LocalizationManager.h"
#include "online/GameServer.h"
#include "progress/missions/MissionManager.h"
#include "race/GameContentLayer.h"
#include "tests/support/CareerTest.h"

using namespace testing;
using nlohmann::json;

namespace {

constexpr long kDay = 86400;

class Missions : public CareerTest {
protected:
    // Two patches are applied: the criterion over a default that counts flips up to 2, and the
    // changes over the mission around it. An empty object leaves the default as it is.
    static json mission(const std::string& id, const char* criterion, const char* changes = "{}")
    {
        const json counting = {
            {"type", "playerinfo"}, {"cumulation_type", "MissionTime"}, {"parameter", "flips"}, {"targets", {2}}};
        return patched({{"id", id},
                        {"name", id},
                        {"icon", ""},
                        {"rewards", {10, 20, 30}},
                        {"criterias", json::array({patched(counting, criterion)})}},
                       changes);
    }

    // All three files are written even when a list is empty, so that no shipped mission mixes with
    // those of the test. They must be in place before the manager is fetched on the last line.
    MissionManager& start(const std::vector<json>& background, const std::vector<json>& pool = {},
                          const std::vector<json>& initial = {})
    {
        writeAsset("json/missions.json", json{{"missions", background}}.dump());
        writeAsset("json/background_missions.json", R"({"missions": []})");
        writeAsset("json/daily_missions.json", json{{"missions", pool}, {"initialMissions", initial}}.dump());
        return *MissionManager::getInstance();
    }

    // The missions are built again from the record, as at the next start.
    static void reloadMissions() { player().replaceGameStatus(GameStatus(career())); }

    // Asks the manager afresh on each call, so the ids are right after a refill or a reload, in
    // the manager's order.
    static std::vector<std::string> dailyIds()
    {
        std::vector<std::string> ids;
        for (const auto& daily : MissionManager::getInstance()->getActiveDailyMissions())
            ids.push_back(daily->getId());
        return ids;
    }

    // Three targets make three levels: 3500 m passes two of them and gives level 2.
    static constexpr const char* kDistances = R"({"type": "distance", "targets": [1000, 3000, 6000]})";
};

} // namespace

TEST_F(Missions, ARaceRaisesTheLevelAtOnceAndItIsKeptAtTheExit)
{
    MissionManager& missions =
        start({mission("far", kDistances), mission("slow", kDistances, R"({"allowMultipleLevelCompletes": false})")});
    UnlockablesManager& locks = *UnlockablesManager::getInstance();
    locks.registerUnlockable(
        "gate", UnlockRequirements(json::parse(R"({"criterias": [{"missionId": "far", "requiredLevel": 2}]})")));
    // The handle keeps the race alive after the exit, so the test can still send it a distance.
    const engine::Handle<GameContentLayer> race = engine::make<GameContentLayer>();
    missions.onEnteringRaceScene(race);
    race->distanceTargetCollected(3500);
    // 3500 passes both 1000 and 3000, so the reward is the second of 10, 20 and 30. The mission
    // that may not skip levels stops at 1 for the same distance.
    EXPECT_EQ(missions.getBackgroundMission("far")->getCompletionReward().first, 20);
    EXPECT_EQ(missions.getBackgroundMission("slow")->getLevel(), 1);
    // The level is reached, but the lock stays shut until the race is left.
    EXPECT_EQ(locks.getLockState("gate"), UnlockablesManager::LockState::Locked);

    missions.onExitingRaceScene();
    // 7000 would pass the last target, but after the exit the missions no longer listen to this
    // race.
    race->distanceTargetCollected(7000);
    EXPECT_EQ(missions.getBackgroundMission("far")->getLevel(), 2);
    EXPECT_EQ(locks.getLockState("gate"), UnlockablesManager::LockState::Unlocked);
    reloadMissions();
    EXPECT_EQ(missions.getBackgroundMission("far")->getNextLevelTarget(), 6000);
}

TEST_F(Missions, ARaceMayVanishAndACareerMayBeReplacedUnderThem)
{
    MissionManager& missions = start({mission("far", kDistances)});
    // No handle is kept here, so the layer can be gone by the time the race is left, and the exit
    // must not rely on it.
    missions.onEnteringRaceScene(engine::make<GameContentLayer>());
    runFrames();
    missions.onExitingRaceScene();

    const engine::Handle<GameContentLayer> race = engine::make<GameContentLayer>();
    missions.onEnteringRaceScene(race);
    // The career changes in the middle of a race. The 1000 m that follow are worth level 1 and
    // must not lower the level 3 that came with the new career.
    player().replaceGameStatus(*messageOf<GameStatus>(
        "playerId: 'cloud' playerName: '' completedMissions { missionId: 'far' achievedLevel: 3 }"));
    race->distanceTargetCollected(1000);
    missions.onExitingRaceScene();
    EXPECT_EQ(missions.getCompletionLevel("far"), 3);
}

TEST_F(Missions, CriteriaStopAtTheirLastTargetInBothDirections)
{
    const MissionDefinition far(mission("far", kDistances));
    const auto distance = MissionCriteria::create(far.criterias[0], std::make_shared<MissionStatus>(), false);
    // A value far beyond 6000 gives level 3, the number of targets, and no more.
    EXPECT_TRUE(distance->refreshState(1e9f));
    EXPECT_EQ(distance->getAchievedLevel(), 3);
    EXPECT_EQ(distance->getNextTargetString(3), "TODO");

    const MissionDefinition quick(
        mission("quick", R"({"type": "time", "bigger_is_better": false, "targets": [60, 45]})"));
    const auto time = MissionCriteria::create(quick.criterias[0], std::make_shared<MissionStatus>(), false);
    // Smaller is better here: 50 meets the 60 and counts as progress, while 55 is worse than the
    // 50 already held and changes nothing.
    EXPECT_TRUE(time->refreshState(50));
    EXPECT_FALSE(time->refreshState(55));
    // When smaller is better, the share falls by the excess over the target: 50 is 5 over 45,
    // which leaves (45 - 5) / 45.
    EXPECT_FLOAT_EQ(time->getPercent(time->getProgress(), 2), 40 / 45.0f);
    EXPECT_TRUE(time->refreshState(0));
    EXPECT_EQ(time->getAchievedLevel(), 2);
}

TEST_F(Missions, AllCriteriaMustReachALevel)
{
    // AllTime counts from the player's totals, so this mission advances without a race.
    json both = mission("both", R"({"cumulation_type": "AllTime"})");
    // The second criterion is a copy of the first with another parameter and a target of 1, so
    // each can be met on its own.
    both["criterias"].push_back(patched(both["criterias"][0], R"({"parameter": "collectFuel", "targets": [1]})"));
    const auto running = start({both}).getBackgroundMission("both");
    player().addFlip();
    player().addFlip();
    // Two flips meet the first criterion in full, but the mission takes the level of the one
    // furthest behind.
    EXPECT_EQ(running->getLevel(), 0);
    player().addFuelCollected();
    EXPECT_EQ(running->getLevel(), 1);
}

TEST_F(Missions, DailyOnesKeepTheirProgressAndAreRefilledOnceADayOnline)
{
    // The id and the name are templates: the target of 5000 m fills in as 5 km and the drawn
    // vehicle replaces %s.
    const json templated =
        mission("daily_distance_vehicle_%s", R"({"type": "distance", "targets": [5000], "random_vehicle": true})",
                R"({"name": "%d km by %s"})");
    MissionManager& missions = start({}, {templated}, {mission("flips", "{}")});
    player().addFlip();
    // Leaving the race comes before the reload, because the reload builds the missions from the
    // record alone.
    missions.onExitingRaceScene();
    reloadMissions();
    EXPECT_THAT(dailyIds(), ElementsAre("flips"));
    EXPECT_EQ(player().getActiveDailyMission("flips")->bestvalue(), 1);

    GameServer::instance->connected = true;
    missions.refillDailyMissions(); // the pool has one id for two free places
    reloadMissions();
    ASSERT_THAT(dailyIds(), SizeIs(2));
    EXPECT_THAT(missions.getActiveDailyMissions()[1]->getName(), AllOf(StartsWith("5 km by "), Not(HasSubstr("%"))));

    // The second flip reaches the target, so this mission moves to the completed ones and frees
    // its place.
    player().addFlip();
    missions.onExitingRaceScene();
    EXPECT_TRUE(player().getCompletedDailyMission("flips"));
    EXPECT_TRUE(missions.repickDailyMission(dailyIds().at(0)));
    // The day's one repick is spent, so a second is refused.
    EXPECT_FALSE(missions.repickDailyMission("any"));
    // A second refill on the same day brings nothing, even with places free; the next day brings
    // the mission and a new repick.
    missions.refillDailyMissions();
    EXPECT_THAT(dailyIds(), IsEmpty());

    passTime(kDay);
    missions.refillDailyMissions();
    EXPECT_THAT(dailyIds(), SizeIs(1));
    EXPECT_EQ(missions.getRepickCount(), 1);
}

TEST_F(Missions, EveryShippedDailyOneGetsAWholeNameInEitherLanguage)
{
    MissionManager& missions = *MissionManager::getInstance();
    // The limit is raised so that the loop draws until the pool runs out rather than until the
    // places are full. The old limit is kept to compare with.
    const int places = std::exchange(GameData::getInstance()->maxDailyMissions, 100);
    const auto initial = std::ssize(dailyIds());
    // The call in the condition does the work: each pass activates one mission, and false means
    // that none is left.
    while (missions.activateNewDailyMission("")) {
    }
    EXPECT_GT(std::ssize(dailyIds()) - initial, places) << "a repick needs something else to draw";
    LocalizationManager::getInstance()->setLanguage(Language::Pirate);
    for (const auto& daily : missions.getActiveDailyMissions()) {
        SCOPED_TRACE(daily->getName());
        // A % left in the id or the name would be a part of the template that was never filled in.
        EXPECT_THAT(daily->getId() + daily->getName(), Not(HasSubstr("%")));
        EXPECT_THAT(daily->getLocalizedName(), Not(HasSubstr("%")));
        EXPECT_NE(daily->getLocalizedName(), daily->getName()) << "worded for the second language too";
    }
    LocalizationManager::getInstance()->setLanguage(Language::English);
}

TEST_F(Missions, AnEmptyPoolGivesNothingToDrawOrRepick)
{
    MissionManager& missions = start({}, {}, {mission("flips", "{}")});
    GameServer::instance->connected = true; // a repick is given each day online
    EXPECT_FALSE(missions.activateNewDailyMission(""));
    // The repick succeeds although nothing can replace the mission: it is taken away and its place
    // stays empty.
    EXPECT_TRUE(missions.repickDailyMission("flips"));
    EXPECT_THAT(dailyIds(), IsEmpty());
}
