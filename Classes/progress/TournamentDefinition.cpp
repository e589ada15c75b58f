/*
 * Reads tournament records from JSON and turns a session's seed into its list of levels. The
 * constructors fill the fields through a JsonParser, with the optional ones keeping their
 * defaults. getRace draws the whole list for a seed and remembers the last one, and
 * getLevelIdWithRaceIndex goes through it, so both share that cache.
 */
#include "progress/TournamentDefinition.h"

#include "content/levels/LevelManager.h"
#include "content/levels/UnlockablesManager.h"
#include "core/json/JsonParser.h"
#include "engine/protobuf/TournamentDraw.h"

TrackPoolItem::TrackPoolItem(const nlohmann::json& json)
{
    const JsonParser parser("TrackPoolItem", json);
    parser.get("worldId", worldId);
    parser.get("levelDifficulty", levelDifficulty, getLevelDifficulty, kOptional);
}

VehicleLimit::VehicleLimit(const nlohmann::json& json)
{
    const JsonParser parser("VehicleLimit", json);
    parser.get("vehicleId", vehicleId);
    parser.get("maxLevel", maxLevel, kOptional);
}

TournamentDefinition::TournamentDefinition(const nlohmann::json& json)
{
    const JsonParser parser("TournamentDefinition", json);
    parser.get("id", id);
    parser.get("name", name);
    parser.get("description", description);
    parser.get("icon", icon);
    parser.get("listItemCsb", listItemCsb, kOptional);
    parser.get("timeSpanStart", timeSpanStart, kOptional);
    parser.get("endSpanStart", endSpanStart, kOptional);
    parser.get("loopIntervalMinutes", loopIntervalMinutes, kOptional);
    parser.get("joinWindowDurationMinutes", joinWindowDurationMinutes, kOptional);
    parser.get("tournamentDurationMinutes", tournamentDurationMinutes);
    parser.get("raceAttempts", raceAttempts);
    parser.get("raceCount", raceCount);
    // The id is the key for the requirements, so it has to be parsed before this step.
    if (UnlockRequirements requirements; parser.get("unlockRequirements", requirements, kOptional))
        UnlockablesManager::getInstance()->registerUnlockable(id, std::move(requirements));
    parser.get("trackPool", trackPool, kOptional);
    parser.get("raceIdPool", raceIdPool, kOptional);
    parser.get("allowedVehicles", allowedVehicles, kOptional);
}

LevelDefinition* TournamentDefinition::getRace(int index, int seed) const
{
    // Stores the new seed and compares the old one. The empty optional differs from every int, so
    // the first call draws even for seed 0.
    if (std::exchange(cachedSeed, seed) != seed) {
        cachedRaces.clear();
        for (const std::string& levelId : drawTournamentRaces(raceIdPool, raceCount, seed))
            cachedRaces.push_back(LevelManager::getInstance()->getLevelDefinitionById(levelId));
    }
    return index >= 0 && index < std::ssize(cachedRaces) ? cachedRaces[index] : nullptr;
}

std::string TournamentDefinition::getLevelIdWithRaceIndex(int seed, int index) const
{
    // The two methods take seed and index in opposite order, and both are ints, so the compiler
    // will not notice a swap.
    const LevelDefinition* level = getRace(index, seed);
    return level ? level->getId() : "";
}
