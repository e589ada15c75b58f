// A cup race: its opponents, its effect on the rank, and the storing of its runs.

#include "race/RaceInfo.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/ReplayManager.h"

namespace {

bool matchesPlayers()
{
    return GameData::getInstance()->useCupPlayerMatching;
}

float pValueOf(const std::string& vehicleId)
{
    return static_cast<float>(PlayerInfo::instance->getVehicleMaxPValue(vehicleId));
}

// Serves both directions: a ghost's identity goes into a new participant, and a participant's
// identity over a stranger's ghost.
template <class From, class To>
void copyIdentity(const From& from, To& to)
{
    to.set_playerid(from.playerid());
    to.set_playername(from.playername());
    to.set_flag(from.flag());
    to.set_wcrank(from.wcrank());
}

} // namespace

int RaceInfo::getCupRacesDone() const
{
    return raceEventStatus ? raceEventStatus->finishpositions_size() : 0;
}

int RaceInfo::getCupLength() const
{
    return cupDefinition ? static_cast<int>(cupDefinition->levelDefinitions.size()) : 0;
}

void RaceInfo::fetchWcRaceGhosts(const std::string& vehicleId)
{
    ReplayManager& replays = *ReplayManager::getInstance();
    personalBestWithVehicle = recordOf(replays.getPersonalBestWithVehicle(levelId, vehicleId));
    beginFetch();

    // The first race of a matched cup takes a road of its own: one request brings both the cups
    // and the first race's replays. It returns before the prefetch below, because the next race's
    // replay ids are known only once wcCupsReady has the cups.
    if (raceEventStatus && matchesPlayers()) {
        if (getCupRacesDone() == 0) {
            engine::log("useCupPlayerMatching, get cups and first replays");
            ghostRequestId = replays.getWcCups(raceEventStatus->eventid(), vehicleId, pValueOf(vehicleId),
                                               std::bind_front(&RaceInfo::wcCupsReady, this));
            return;
        }
        engine::log("useCupPlayerMatching, get next replays");
    }
    ghostRequestId =
        replays.getWcRaceReplays(levelId, vehicleId, pValueOf(vehicleId), matchedReplayIds(getCupRacesDone()),
                                 std::bind_front(&RaceInfo::wcReplaysReady, this));
    prefetchNextCupRace(vehicleId);
}

std::vector<std::string> RaceInfo::matchedReplayIds(int cupRaceIndex) const
{
    return raceEventStatus && matchesPlayers() ? getWcRaceReplayIds(cupRaceIndex) : std::vector<std::string>();
}

void RaceInfo::prefetchNextCupRace(const std::string& vehicleId) const
{
    // With 4 races and 1 done, the race at index 1 is being fetched, so index 2 is loaded ahead.
    // With 3 done, 4 is not below 4 and nothing happens. The same test keeps out a null
    // cupDefinition, whose length is 0.
    const int next = getCupRacesDone() + 1;
    if (next < getCupLength())
        ReplayManager::getInstance()->fetchWcRaceReplaysToCache(cupDefinition->getLevel(next)->getId(), vehicleId,
                                                                pValueOf(vehicleId), matchedReplayIds(next));
}

std::vector<std::string> RaceInfo::getWcRaceReplayIds(int cupRaceIndex) const
{
    std::vector<std::string> ids;
    if (!cups) {
        engine::log("Warning: cup ghosts missing");
        return ids;
    }
    // A cup without a replay for this race is passed over, so the list may be shorter than cups,
    // and a place in it does not tell which cup an id came from.
    for (const std::shared_ptr<Cup>& matched : *cups) {
        if (cupRaceIndex < matched->replayids_size())
            ids.push_back(matched->replayids(cupRaceIndex));
        else
            engine::log("Warning: cup ghost missing a race replayId");
    }
    return ids;
}

void RaceInfo::wcCupsReady(std::shared_ptr<CupList> matched, std::shared_ptr<WCRace> firstRace, int id,
                           RequestStatus status)
{
    cups.reset();
    cupFinishDeltas.clear();
    if (!matched || matched->empty() || !firstRace) {
        engine::log("wcCupsReady, but no cups");
        // The status that came in gives way to Failed, so missing cups end the fetch as failed
        // even when the first race itself arrived.
        wcReplaysReady(std::move(firstRace), kNoRequest, RequestStatus::Failed);
        return;
    }

    engine::log("wcCupsReady with %d ghosts", static_cast<int>(matched->size()));
    cups = std::move(matched);
    // With a rank of 4.0, finish ranks of 4.5, 4.2 and 3.9 become changes of 0.5, 0.2 and -0.1.
    // They are worked out once per cup, against the rank held when the cups arrive, and
    // takeCupRace uses them for each race of it.
    for (const float rank : firstRace->racefinishwcranks()) {
        cupFinishDeltas.push_back(rank - PlayerInfo::instance->getWcRank());
        engine::log("Cup race finish absolute %f, delta %f", rank, cupFinishDeltas.back());
    }
    // Needs cups in place, since the next race's ids are read from them. The deltas must be filled
    // before wcReplaysReady, which leads to takeCupRace.
    prefetchNextCupRace(getVehicleId());
    wcReplaysReady(std::move(firstRace), id, status);
}

void RaceInfo::wcReplaysReady(std::shared_ptr<WCRace> race, int /*id*/, RequestStatus status)
{
    ghosts.clear();
    engine::log("wcReplaysReady RequestStatus %d", static_cast<int>(status));
    if (status != RequestStatus::Ok) {
        endFetch(RaceInfoState::Failed);
        return;
    }

    // An Ok reply without replays still ends as Ready: there are no ghosts, and two zero changes
    // let places 1 and 2 be looked up with no effect on the rank.
    if (race && race->replays_size() > 0) {
        takeCupRace(std::move(race));
    } else {
        engine::log("No replays from server....");
        wcRace = std::make_shared<WCRace>();
        wcRace->mutable_racefinishwcranks()->Resize(2, 0);
    }
    endFetch(RaceInfoState::Ready);
}

void RaceInfo::takeCupRace(std::shared_ptr<WCRace> race)
{
    for (Replay& replay : *race->mutable_replays())
        ghosts.push_back(std::make_shared<Replay>(std::move(replay)));
    // A single participant means that the opponents are not chosen yet, so this race's ghosts
    // become them; later races rename their ghosts to fit.
    if (raceEventStatus && raceEventStatus->participants_size() == 1)
        createParticipants();
    else if (raceEventStatus)
        fakeReplaysIfNeeded();

    wcRace = std::move(race);
    // From here on the list holds changes to the rank, not ranks, as getWcRankWithFinishPosition
    // expects. The changes kept from the cup's first race win over this race's own list.
    auto& ranks = *wcRace->mutable_racefinishwcranks();
    if (!cupFinishDeltas.empty() && matchesPlayers()) {
        ranks.Assign(cupFinishDeltas.begin(), cupFinishDeltas.end());
        return;
    }
    for (float& rank : ranks)
        rank -= PlayerInfo::instance->getWcRank();
}

void RaceInfo::createParticipants()
{
    for (const std::shared_ptr<Replay>& ghost : ghosts) {
        TournamentParticipant& participant = *raceEventStatus->add_participants();
        copyIdentity(*ghost, participant);
        if (ghost->has_sessionid())
            participant.set_sessionid(ghost->sessionid());
    }
}

// The opponents of a cup stay the same: a stranger's ghost takes the name of an opponent who has none in this race.
void RaceInfo::fakeReplaysIfNeeded()
{
    // Entry 0 is skipped: createParticipants appends the opponents after the one entry already
    // there. The pointers look into raceEventStatus, so no participant may be added while they are
    // in use. With opponents A, B, C and ghosts of B, X, Y, B is struck off, X becomes A and Y
    // becomes C.
    std::vector<const TournamentParticipant*> needFaking;
    for (int i = 1; i < raceEventStatus->participants_size(); ++i)
        needFaking.push_back(&raceEventStatus->participants(i));

    ReplayList toBeFaked;
    for (const std::shared_ptr<Replay>& ghost : ghosts) {
        const auto owner = std::ranges::find(needFaking, ghost->playerid(), &TournamentParticipant::playerid);
        if (owner != needFaking.end())
            needFaking.erase(owner);
        else
            toBeFaked.push_back(ghost);
    }

    engine::log("Faking stats: %d participants, %d ghosts", static_cast<int>(needFaking.size()),
                static_cast<int>(toBeFaked.size()));
    if (needFaking.size() > toBeFaked.size())
        engine::log("WARNING: needFaking & toBeFaked size mismatch!");
    for (std::size_t i = 0; i < std::min(needFaking.size(), toBeFaked.size()); ++i)
        copyIdentity(*needFaking[i], *toBeFaked[i]);
}

float RaceInfo::getWcRankWithFinishPosition(int position, bool didNotFinish) const
{
    const float rank = PlayerInfo::instance->getWcRank();
    // Places count from 1 and must lie within the list even for a run that did not finish;
    // otherwise the rank comes back unchanged.
    if (!wcRace || position < 1 || position > wcRace->racefinishwcranks_size()) {
        engine::log("Cannot calculate new WCRank");
        return rank;
    }
    for (const float delta : wcRace->racefinishwcranks())
        engine::log("Rank delta %f", delta);
    // With a rank of 4.0 and changes of 0.5, 0.2 and -0.1, place 2 gives 4.2. Not finishing takes
    // the last entry whatever the place, so 3.9.
    return rank + wcRace->racefinishwcranks((didNotFinish ? wcRace->racefinishwcranks_size() : position) - 1);
}

void RaceInfo::storeWcRaceReplay(const std::shared_ptr<Replay>& replay)
{
    ReplayManager& replays = *ReplayManager::getInstance();
    engine::log("storeWcRaceReplay");
    if (storeRequestId != kNoRequest) {
        engine::log("Warning: previous race replay not yet stored... canceling");
        replays.cancelStoreReplay(std::exchange(storeRequestId, kNoRequest));
    }
    // The last race is known by there being as many finish positions as levels, so this race's
    // position must be recorded before the call. The state is set before the request because
    // wcReplayStored reads it.
    if (raceEventStatus && getCupRacesDone() == getCupLength())
        state = RaceInfoState::StoringLastReplay;
    storeRequestId = replays.storeDivisionRaceReplay(replay, LevelType::FixedShort,
                                                     std::bind_front(&RaceInfo::wcReplayStored, this));
}

void RaceInfo::wcReplayStored(const std::string& replayId, int requestId, RequestStatus status)
{
    engine::log("WC replayStored: %d", requestId);
    storeRequestId = kNoRequest;
    if (status == RequestStatus::Ok && cup) {
        cup->add_replayids(replayId);
        engine::log("OK replay id %s, now %d in current cup", replayId.c_str(), cup->replayids_size());
    } else {
        engine::log("STORE REPLAY FAILED, this cup will not be sent in the end...");
    }

    if (state != RaceInfoState::StoringLastReplay)
        return;
    state = RaceInfoState::CupOver;
    // Only a cup with one replay id per race is sent. A run that failed to store leaves it one
    // short, and since getWcRaceReplayIds picks an id by the race's index, a gap would shift the
    // later races.
    if (cup && cup->replayids_size() == getCupRacesDone()) {
        engine::log("Cup over, create cup object");
        GameServer::instance->createCup(cup, {});
    } else {
        engine::log("Cup over, invalid cup object, discard");
    }
}
