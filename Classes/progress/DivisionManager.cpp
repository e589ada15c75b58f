/*
 * Keeps the last division status received for each level and announces it through
 * onDivisionStatus. A refresh answers from the cache when it can, and asks the server when there
 * is nothing cached or when the player leads the division. The server's answer comes back through
 * statusReceived(), which updates both the cache and PlayerInfo before the event fires. The ghosts
 * of a race are chosen from the same cache.
 */
#include "progress/DivisionManager.h"

#include "content/levels/LevelManager.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/CareerServer.h"
#include "progress/PersonalBest.h"
#include "progress/PlayerInfo.h"

using namespace engine;

DivisionManager* DivisionManager::getInstance()
{
    static DivisionManager instance;
    return &instance;
}

DivisionManager::Status DivisionManager::getStatus(const std::string& levelId) const
{
    const auto cached = statuses.find(levelId);
    // The empty status is not stored, so refreshDivisionStatus() still sees the level as not
    // received.
    return cached == statuses.end() ? std::make_shared<DivisionStatus>() : cached->second;
}

int DivisionManager::getPlayerPosition(const Status& status)
{
    return PersonalBest::positionAmong(status->levelid(), status->leaderboarditems());
}

void DivisionManager::refreshDivisionStatus(const std::string& levelId)
{
    lastLevelId = levelId;
    if (!PersonalBest::find(levelId)) {
        onDivisionStatus(nullptr);
        return;
    }
    const bool online = CareerServer::instance->isConnected();
    const int division = PlayerInfo::instance->getDivisionForLevel(levelId);
    if (statuses.contains(levelId)) {
        // Holds its own share of the status, since an answer to the request below replaces the
        // entry in the map.
        const Status cached = statuses[levelId];
        const int position = getPlayerPosition(cached);
        log("POSITION IN DIVISION: %d", position);
        // The leader has nobody left to beat here, so the next higher division is asked for: from
        // 5 that is 4. The cached status is announced all the same, and the answer fires the event
        // again.
        if (position == 1 && online)
            request(levelId, division - 1);
        onDivisionStatus(cached);
    } else if (online) {
        request(levelId, division);
    } else {
        log("Divisions disabled in offline");
        onDivisionStatus(nullptr);
    }
}

void DivisionManager::request(const std::string& levelId, int division)
{
    // Needs a personal best, which refreshDivisionStatus() has checked.
    const PersonalBest best = *PersonalBest::find(levelId);
    const auto send = best.isDistance ? &CareerServer::refreshDistanceDivision : &CareerServer::refreshTimeDivision;
    ready = false;
    (CareerServer::instance->*send)(levelId, best.value, division,
                                    std::bind_front(&DivisionManager::statusReceived, this));
}

void DivisionManager::statusReceived(const Status& status)
{
    if (status->has_divisionnumber()) {
        PlayerInfo::instance->setDivision(status->levelid(), status->divisionnumber());
        statuses[status->levelid()] = status;
    }
    // Set before the event, so that a listener finds the manager ready. An answer without a
    // division number ends the wait too, but leaves the cache alone.
    ready = true;
    onDivisionStatus(status);
}

void DivisionManager::getDivisionRaceReplayInfo(const std::string& levelId, std::vector<std::string>& replayIds,
                                                std::vector<float>& values) const
{
    constexpr int kGhosts = 3;
    const LevelDefinition* level = LevelManager::getInstance()->getLevelDefinitionById(levelId);
    const int stars = level ? std::min<int>(kGhosts, level->starCriteria.size()) : 0;
    // With one star earned out of three, the criteria at 1 and 2 are added, which leaves room for
    // one run.
    for (int star = std::max(PlayerInfo::instance->getStarsForLevel(levelId), 0); star < stars; ++star)
        values.push_back(level->starCriteria[star]);

    const Status status = getStatus(levelId);
    const int position = getPlayerPosition(status);
    if (!status->has_levelid() || position <= 1)
        return;
    const auto take = [&](int row) {
        if (row < status->leaderboarditems_size())
            replayIds.push_back(status->leaderboarditems(row).replayid());
    };
    // Rows count from 0 and positions from 1, so this is the run just ahead of the player. At
    // position 8 with no star values, the rows taken are 6, 4 and 0.
    if (values.size() < kGhosts)
        take(position - 2);
    if (position > 3 && values.size() < 2)
        take(position / 2);
    // At position 2 the first row was already the run just ahead, so it is not taken twice.
    if (values.size() + replayIds.size() < kGhosts && position > 2)
        take(0);
}
