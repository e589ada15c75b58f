/*
 * Loads the global tunables from JSON into one shared object and answers league and tier questions
 * about them. The first getInstance() call constructs it, and the constructor goes through reload
 * to init, which reads the asset file; server texts call init directly and write over what is
 * there. The other league lookups that take a rank start from getLeagueByRank and then search the
 * list in its stored order, so the order of leagues in the content matters. The leagues they
 * return belong to the list, not to the caller.
 */
#include "content/GameData.h"

#include "content/RecordListJson.h"
#include "core/json/JsonParser.h"

#include <algorithm>

namespace {

// All three name the local machine: over IPv4, by host name and over IPv6.
constexpr const char* kBuiltInHosts[] = {"127.0.0.1", "localhost", "::1"};
constexpr int kBuiltInPort = 22993;

} // namespace

GameData* GameData::getInstance()
{
    static GameData instance;
    return &instance;
}

GameData::GameData()
{
    reload();
}

void GameData::reload()
{
    // Clearing destroys the league records, including those that left the list earlier, so no
    // pointer to a league may be kept across this call. The other fields are not reset here, only
    // overwritten by what the read finds.
    vehicles.clear();
    leagues.clear();
    init(getJsonString("json/gamedata.json", false), false);
}

void GameData::init(const std::string& text, bool fromServer)
{
    // An empty server text leaves every setting as it is.
    if (fromServer && text.empty()) {
        return;
    }
    const nlohmann::json json = parseJsonString(text);
    const JsonParser parser("GameData", json, fromServer);
    readLevelDefaults(parser);
    readRaceRules(parser);
    readProgression(parser);
    readCamera(parser);
    readClientSettings(parser);

    // Has to follow readClientSettings, which may fill the list or leave it empty. Hosts kept from
    // an earlier read also count, so the built-in ones are added only when there are none at all.
    if (gameServerProduction.empty()) {
        for (const char* host : kBuiltInHosts) {
            gameServerProduction.emplace_back(host, kBuiltInPort);
        }
    }
}

void GameData::readLevelDefaults(const JsonParser& parser)
{
    parser.get("analyticsGroup", analyticsGroup, kOptional);
    // For an unknown text getGameMode reports an error and returns GameMode::Default, not the
    // DivisionRace that the field starts with.
    parser.get("firstStartGameMode", firstStartGameMode, getGameMode, kOptional);
    parser.get("firstStartLevel", firstStartLevel);
    parser.get("defaultFirstCoinPosition", defaultFirstCoinPosition);
    parser.get("defaultCoinSpawnDistance", defaultCoinSpawnDistance);
    parser.get("defaultCoinsPerSpawn", defaultCoinsPerSpawn);
    parser.get("defaultBackwallDistance", defaultBackwallDistance);
    parser.get("defaultBackwallStartDistance", defaultBackwallStartDistance);
    parser.get("collectibleDeletingDistance", collectibleDeletingDistance);
}

void GameData::readRaceRules(const JsonParser& parser)
{
    parser.get("coinsFromStar", coinsFromStar);
    parser.get("fuelKillTime", fuelKillTime);
    parser.get("gameOverTime", gameOverTime);
    parser.get("startCountdown", startCountdown);
    parser.get("vehicles", vehicles);
    parser.get("raceLockTimeS", raceLockTimeS);
    parser.get("wcUnlockDistance", wcUnlockDistance);
    parser.get("ghostPositionZ", ghostPositionZ, kOptional);
    parser.get("ghostMinOpacity", ghostMinOpacity);
    parser.get("ghostMaxOpacity", ghostMaxOpacity);
    parser.get("ghostFadeDistance", ghostFadeDistance);
    parser.get("fadeDeadGhosts", fadeDeadGhosts);
    parser.get("airDragForce", airDragForce);
    parser.get("airDragAngleForce", airDragAngleForce);
    parser.get("airDragStartRamp", airDragStartRamp);
    parser.get("airDragStartVelocity", airDragStartVelocity);
    parser.get("boostEnabled", boostEnabled);
    parser.get("boostFuelConsumption", boostFuelConsumption);
    parser.get("boostSpeedMultiplier", boostSpeedMultiplier);
}

void GameData::readProgression(const JsonParser& parser)
{
    parser.get("tournamentPoints", tournamentPoints);
    parser.get("tournamentTeamWinBonus", tournamentTeamWinBonus);
    // The ranks need to ascend, since getTierByRank stops at the first one above the player's
    // rank.
    parser.get("levelTierRanks", levelTierRanks);
    // List order carries meaning: getNextLeague takes the following entry, and the major league
    // lookups take the first match.
    parser.get("leagues", leagues);
    parser.get("playerCarSpawnOffset", playerCarSpawnOffset);
    parser.get("maxDailyMissions", maxDailyMissions);
    parser.get("maxDailyMissionRepicks", maxDailyMissionRepicks);
    parser.get("killCamZoom", killCamZoom);
    parser.get("killCamGameSpeed", killCamGameSpeed);
    parser.get("boostInAir", boostInAir, kOptional);
    parser.get("askRatingAfterCupReward", askRatingAfterCupReward, kOptional);
    parser.get("maxBlockExtraDistance", maxBlockExtraDistance);
}

// Every key here is marked optional, so the initial values in the header have to be usable
// settings in their own right.
void GameData::readCamera(const JsonParser& parser)
{
    parser.get("initialCameraPan", initialCameraPan, kOptional);
    parser.get("initialCameraZoom", initialCameraZoom, kOptional);
    parser.get("cameraZoomScreenshot", cameraZoomScreenshot, kOptional);
    parser.get("cameraZoomGameOver", cameraZoomGameOver, kOptional);
    parser.get("cameraZoomSpeed", cameraZoomSpeed, kOptional);
    parser.get("cameraZoomFromVelocity", cameraZoomFromVelocity, kOptional);
    parser.get("cameraDistance", cameraDistance, kOptional);
    parser.get("cameraSmoothing", cameraSmoothing, kOptional);
    parser.get("defaultCarScreenPos", defaultCarScreenPos, kOptional);
    parser.get("minVisibleRange", minVisibleRange, kOptional);
    parser.get("maxVisibleRange", maxVisibleRange, kOptional);
    parser.get("showMoreGhostsMode", showMoreGhostsMode, kOptional);
}

void GameData::readClientSettings(const JsonParser& parser)
{
    parser.get("useCupPlayerMatching", useCupPlayerMatching, kOptional);
    parser.get("rubberbandThresholds", rubberbandThresholds);
    parser.get("maxRubberbandOffset", maxRubberbandOffset);
    parser.get("rubberbandVelocityFactors", rubberbandVelocityFactors);
    parser.get("priceTextColor", priceTextColor);
    parser.get("priceTextColorNotEnoughMoney", priceTextColorNotEnoughMoney);
    parser.get("enableJsonReload", enableJsonReload, kOptional);
    parser.get("forceDailySeed", forceDailySeed, kOptional);
    // Of the three server lists, only this one gets built-in hosts from init when it is empty;
    // users of the other two have to expect an empty list.
    parser.get("gameServerProduction", gameServerProduction);
    parser.get("gameServerProductionTest", gameServerProductionTest);
    parser.get("gameServerDevelopment", gameServerDevelopment);
}

LeagueDefinition* GameData::getLeagueByRank(int rank) const
{
    // Starting from the first league gives a rank below its minimum a league too. With minimum
    // ranks 0, 10 and 20, rank 15 moves the choice on to 10, while 20 fails the first test. Among
    // equal minimums the earlier league stays.
    LeagueDefinition* choice = leagues.empty() ? nullptr : leagues.front();
    for (LeagueDefinition* league : leagues) {
        if (league->minRank <= rank && league->minRank > choice->minRank) {
            choice = league;
        }
    }
    return choice;
}

int GameData::getLeagueIndex(const LeagueDefinition* league) const
{
    // Compares addresses, not contents. Null, or a league that has since been replaced, is not
    // found and gives 0, which callers can't tell from the first league.
    const auto found = std::ranges::find(leagues, league);
    return found == leagues.end() ? 0 : static_cast<int>(found - leagues.begin());
}

LeagueDefinition* GameData::getNextLeague(int rank) const
{
    // In an empty list the index is 0 and next is 1, which fails the size check and gives null, as
    // the last league does.
    const int next = getLeagueIndex(getLeagueByRank(rank)) + 1;
    return next < std::ssize(leagues) ? leagues[next] : nullptr;
}

// Gives the first listed league of the same major level, whichever part of it the rank has
// reached. With no leagues current is null, but find then has nothing to test and never follows
// it.
LeagueDefinition* GameData::getMajorLeagueByRank(int rank) const
{
    const LeagueDefinition* current = getLeagueByRank(rank);
    return leagues.find([&](const auto* league) { return league->majorLeagueLevel == current->majorLeagueLevel; });
}

LeagueDefinition* GameData::getNextMajorLeague(int rank) const
{
    const LeagueDefinition* current = getLeagueByRank(rank);
    // The first higher level in list order, so levels have to ascend for this to be the nearest
    // one. With levels 1, 1, 2, 2, 3, a rank in either league of level 1 gets the third entry;
    // from level 3 the result is null.
    return leagues.find([&](const auto* league) { return league->majorLeagueLevel > current->majorLeagueLevel; });
}

// Keeps the list's order, and gives an empty vector for a level that no league has.
std::vector<LeagueDefinition*> GameData::getMajorLeagueParts(int majorLeagueLevel) const
{
    std::vector<LeagueDefinition*> parts;
    std::ranges::copy_if(leagues, std::back_inserter(parts),
                         [&](const auto* league) { return league->majorLeagueLevel == majorLeagueLevel; });
    return parts;
}

int GameData::getTierByRank(int rank) const
{
    if (levelTierRanks.empty()) {
        return -1;
    }
    // Counts the tiers up to the first one still closed. With opening ranks 0, 5 and 10, rank 7
    // stops at index 2 and gives tier 1; rank 12 runs to the end and gives tier 2. A rank below
    // the first opening would give -1, which means no tiers, so it is raised to 0.
    const auto firstClosed = std::ranges::find_if(levelTierRanks, [&](int opensAt) { return opensAt > rank; });
    return std::max(static_cast<int>(firstClosed - levelTierRanks.begin()) - 1, 0);
}
