// What a race is, in each mode. Its ghosts are in RaceInfoGhosts.cpp, its cup in RaceInfoCup.cpp.

#include "race/RaceInfo.h"

#include "content/GameData.h"
#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/ReplayManager.h"

namespace {

// The levels that the vehicle has finished, and the first that it has not.
std::vector<LevelDefinition*> randomLevelCandidates(const WorldDefinition& world, const std::string& vehicleId)
{
    std::vector<LevelDefinition*> candidates;
    // Turns true at the first level without a record, and later ones without a record are passed
    // over. With records on levels 1 and 3 but not on 2 and 4, the candidates are 1, 2 and 3.
    bool hasNewLevel = false;
    for (LevelDefinition* level : world.getLevelDefinitionsWithMaxTier(PlayerInfo::instance->getAllowedLevelTier())) {
        if (ReplayManager::getInstance()->getPersonalBestWithVehicle(level->getId(), vehicleId)) {
            engine::log("Candidate (best exists) %s", level->getId().c_str());
            candidates.push_back(level);
        } else if (!std::exchange(hasNewLevel, true)) {
            engine::log("Candidate (first no best) %s", level->getId().c_str());
            candidates.push_back(level);
        }
    }
    return candidates;
}

} // namespace

RaceInfo::RaceInfo() = default;

RaceInfo::~RaceInfo()
{
    // Requests still open are cancelled so that no answer arrives for a race that is gone. The
    // server object may already have been destroyed by then, hence the second test.
    if (ghostRequestId != kNoRequest && GameServer::instance)
        GameServer::instance->cancelRequest(ghostRequestId);
    if (storeRequestId > 0)
        ReplayManager::getInstance()->cancelStoreReplay(storeRequestId);
}

RaceInfo::Owned RaceInfo::create(GameMode mode, const WorldDefinition* world, LevelDefinition* level,
                                 const std::string& levelId)
{
    auto race = std::make_unique<RaceInfo>();
    race->mode = mode;
    race->world = world;
    race->level = level;
    // An id that was passed in wins, and is kept even when the level is null. Without one the
    // level's own id is used, or an empty string when there is no level either.
    race->levelId = levelId.empty() && level ? level->getId() : levelId;
    // Has to come after the level and its id, as the stars and the personal best are looked up by
    // them.
    race->reset();
    return race;
}

RaceInfo::Owned RaceInfo::createSingleRace(const std::string& levelId, LevelDefinition* level, GameMode mode,
                                           std::shared_ptr<DivisionStatus> division)
{
    Owned race = create(mode, nullptr, level, levelId);
    race->divisionStatus = std::move(division);
    return race;
}

RaceInfo::Owned RaceInfo::createTournament(const std::string& levelId, const std::string& sessionId,
                                           LevelDefinition* level, int raceIndex)
{
    Owned race = create(GameMode::Tournament, nullptr, level, levelId);
    race->sessionId = sessionId;
    race->raceIndex = raceIndex;
    return race;
}

RaceInfo::Owned RaceInfo::createChallengeRace(std::shared_ptr<Challenge> challenge)
{
    // Everything that can fail is checked before the race is made, so a caller gets either a
    // complete race or null.
    if (!challenge || !challenge->has_challengerreplay())
        return nullptr;
    const std::string& levelId = challenge->challengerreplay().levelid();
    LevelDefinition* level = LevelManager::getInstance()->getLevelDefinitionById(levelId);
    if (!level)
        return nullptr;

    Owned race =
        create(GameMode::Challenge, WorldManager::getInstance()->getDefinitionByLevelId(levelId), level, levelId);
    // The ghost is a copy of the challenger's replay. It is made before the challenge is moved
    // into the race, as the parameter is empty afterwards.
    race->ghosts = {std::make_shared<Replay>(challenge->challengerreplay())};
    race->challenge = std::move(challenge);
    // The only ghost is already here, so the race needs no fetch.
    race->state = RaceInfoState::Ready;
    return race;
}

RaceInfo::Owned RaceInfo::createEventRace(std::shared_ptr<RaceEventStatus> status, std::shared_ptr<Cup> cup)
{
    const RaceEventDefinition* definition = RaceEventManager::getInstance()->getDefinition(status->eventid());
    // The number of finish positions so far picks the level: none yet gives getLevel(0), two give
    // getLevel(2). An unknown event leaves the race without a level. The status is read here,
    // before it is moved into the race below; it must not be null.
    Owned race =
        create(GameMode::Default, nullptr, definition ? definition->getLevel(status->finishpositions_size()) : nullptr);
    race->cupDefinition = definition;
    race->raceEventStatus = std::move(status);
    race->cup = std::move(cup);
    return race;
}

RaceInfo::Owned RaceInfo::createNextCupRace(const std::shared_ptr<RaceInfo>& previous)
{
    // Shares the event status and the cup with the previous race. The level comes from the finish
    // positions, so the last result must be in the status before this call.
    Owned race = createEventRace(previous->raceEventStatus, previous->cup);
    race->cups = previous->cups;
    // The finish deltas are carried over only along with the matched cups; without those the new
    // race starts with none.
    if (race->cups) {
        engine::log("Creating next cup, carry over %d ghosts", static_cast<int>(race->cups->size()));
        race->cupFinishDeltas = previous->cupFinishDeltas;
        for (const float delta : race->cupFinishDeltas)
            engine::log("Carry over cup race finish delta %f", delta);
    }
    return race;
}

RaceInfo::Owned RaceInfo::createSinglePlayerDistanceRace(const WorldDefinition* world, LevelDefinition* level)
{
    return create(GameMode::Distance, world, level);
}

RaceInfo::Owned RaceInfo::createTimeTrial(const WorldDefinition* world, LevelDefinition* level)
{
    return create(GameMode::TimeTrial, world, level);
}

RaceInfo::Owned RaceInfo::createRace(const WorldDefinition* world, LevelDefinition* level, LevelDefinition* avoided)
{
    Owned race = create(GameMode::DivisionRace, world, level);
    // Only remembered here; it takes effect when setRandomLevelForVehicle draws a level.
    race->avoidedLevel = avoided;
    return race;
}

RaceInfo::Owned RaceInfo::createTutorialRace(LevelDefinition* level)
{
    // With no world, setRandomLevelForVehicle leaves the tutorial's level alone.
    return create(GameMode::TutorialRace, nullptr, level);
}

// Runs on creation and again whenever the level is drawn anew. It clears what was earned and
// records the career's values, so that later changes can be measured against them.
void RaceInfo::reset()
{
    PlayerInfo& player = *PlayerInfo::instance;
    trickCoins = collectedCoins = collectedTokens = raceXp = 0;
    coinsAtStart = player.getCoins();
    starsAtStart = player.getStarsForLevel(levelId);
    wcRankAtStart = player.getWcRank();
    personalBest = recordOf(ReplayManager::getInstance()->getPersonalBest(levelId));
    // The rank loses its fraction for the lookup: 12.9 counts as 12.
    league = GameData::getInstance()->getLeagueByRank(static_cast<int>(wcRankAtStart));
}

float RaceInfo::recordOf(const std::shared_ptr<Replay>& best) const
{
    if (!best)
        return kNoBest;
    // The same field holds metres or seconds depending on the level type, so the level must be set
    // before the record is read.
    return isDistanceLevel() ? best->distance() : best->time();
}

// Draws a level from the race's world. Without a world, or when no candidate is left, the race
// keeps the level it has.
void RaceInfo::setRandomLevelForVehicle(const std::string& vehicleId)
{
    if (!world)
        return;
    engine::log("RANDOM LEVEL FOR WORLD %s in vehicle %s", world->id.c_str(), vehicleId.c_str());
    std::vector<LevelDefinition*> candidates = randomLevelCandidates(*world, vehicleId);
    // The avoided level is dropped only when there is another to choose: of two candidates one
    // remains, while a single candidate stays even if it is the avoided one.
    if (avoidedLevel && candidates.size() >= 2)
        std::erase_if(candidates, [&](LevelDefinition* other) { return other->getId() == avoidedLevel->getId(); });
    if (candidates.empty())
        return;

    // Static, so successive draws continue one random sequence instead of starting a new generator
    // each time.
    static Utils::Random random;
    // Both bounds are included, hence the size less one: three candidates give an index from 0 to
    // 2.
    level = candidates[random(0, static_cast<int>(candidates.size()) - 1)];
    levelId = level->getId();
    engine::log("SET LEVEL %s", levelId.c_str());
    // The stars and the personal best taken at creation belong to the former level, so they are
    // taken again.
    reset();
}

bool RaceInfo::isDistanceLevel() const
{
    // A race without a level counts as not being a distance race.
    return level && level->levelType == LevelType::Distance;
}

VehicleDefinition* RaceInfo::getVehicleDefinition() const
{
    if (challenge) {
        const VehicleManager& vehicles = *VehicleManager::getInstance();
        // A challenger's vehicle that isn't among the definitions falls through to the selected
        // one.
        if (VehicleDefinition* challengers = vehicles.getDefinition(challenge->challengerreplay().vehicle()))
            return challengers;
    }
    return PlayerInfo::instance->getSelectedVehicle();
}

std::string RaceInfo::getVehicleId() const
{
    const VehicleDefinition* vehicle = getVehicleDefinition();
    // Empty when no vehicle is found.
    return vehicle ? vehicle->id : std::string();
}

int RaceInfo::getDivision() const
{
    return divisionStatus ? divisionStatus->divisionnumber() : -1;
}
