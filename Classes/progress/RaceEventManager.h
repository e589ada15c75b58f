#pragma once

#include "content/levels/RaceEventList.h"
#include "core/KREvent.h"

#include <map>
#include <set>

class RaceEventStatus;
class RaceInfoData;
class Replay;
class TournamentParticipant;
struct RaceResultItem;

// One row of a cup's standings.
struct RaceEventResultItem {
    std::string playerId;
    std::string playerName;
    std::string flag;
    float WCRank = 0;
    int points = 0;

    static bool PointsSortPredicate(const RaceEventResultItem& a, const RaceEventResultItem& b)
    {
        return a.points > b.points;
    }
};

// The cups of "json/events.json" (their RaceEventList): which are unlocked, which are under way, and their points. A
// cup under way lives in memory only.
class RaceEventManager {
public:
    using Status = std::shared_ptr<RaceEventStatus>;
    static constexpr const char* kTestCup = "test_cup";

    static RaceEventManager* getInstance();

    // After every race, in a cup or not: with the finishing position, and whether the run did not finish.
    KREvent<std::shared_ptr<RaceInfoData>, std::shared_ptr<Replay>, int, bool> onRaceFinished;
    KREvent<Status> onCupFinished;
    KREvent<Status> onSpecialCupFinished;

    void cleanup() { list.cleanup(); }
    void reload() { list.reload(); }
    void init(const std::string& text) { list.init(text); }
    // Once the levels are loaded: binds the cups to them and unlocks the free ones.
    void initEvents();
    const RecordList<RaceEventDefinition>& getDefinitions() const { return definitions; }
    const std::set<std::string>& getLevelFiles() const { return list.levelFiles; }
    RaceEventDefinition* getDefinition(const std::string& cupId) const;
    // By a level's id or file name.
    RaceEventDefinition* getDefinitionByLevelId(const std::string& levelId) const;

    bool isEventUnlocked(const std::string& cupId) const;
    bool canBeUnlocked(const RaceEventDefinition* cup) const;
    void unlockEvent(const std::string& cupId);
    void unlockAll();
    bool areAllEventsUnlocked() const;
    std::vector<std::string> getUnlockedEvents() const;
    std::vector<RaceEventDefinition*> getDistanceLockedCups(const std::string& levelButtonId) const;
    // The nearest that needs more than this distance, or null.
    RaceEventDefinition* getNextDistanceLockedCup(const std::string& levelButtonId, float distance) const;
    bool handlePendingWcUnlock() { return std::exchange(pendingWcUnlock, false); }

    // A cup that is under way is resumed.
    Status enterRaceEvent(const std::string& cupId);
    Status enterSpecialCup(const std::string& cupId);
    // The results are in finishing order.
    void raceFinished(const std::shared_ptr<RaceInfoData>& race, const std::vector<RaceResultItem>& results,
                      const std::shared_ptr<Replay>& replay, bool didNotFinish);
    void abortRaceEvent(const Status& status);
    // The last cup that was completed or given up, once.
    Status handleLatestRaceEventResult() { return std::exchange(latestResult, nullptr); }
    void raceEventFinished(const Status& status) { onCupFinished(status); }

    static TournamentParticipant* getParticipant(const Status& status, const std::string& playerId);
    // Equal points share a place.
    static int getPosition(const Status& status, const std::string& playerId);
    // Before the latest race.
    static int getPreviousPosition(const Status& status, const std::string& playerId);
    static int getLatestPoints(const Status& status, const std::string& playerId);
    static void appendPointsTo(const Status& status, const std::string& playerId, int points);
    static std::vector<RaceEventResultItem> getSortedStandings(const Status& status);

private:
    RaceEventManager() = default;
    void completeCup(const Status& status, const RaceEventDefinition& cup);

    RaceEventList& list = *RaceEventList::getInstance();
    RecordList<RaceEventDefinition>& definitions = list.definitions;
    std::map<std::string, Status> runningCups;
    Status latestResult;
    bool pendingWcUnlock = false;
};
