/*
 * Loads the game's JSON assets and recorded throttle runs into the lookup tables of the catalogue,
 * all within the constructor. Levels come first, since cups refer to level files by name and
 * scoring a throttle run needs to know whether its level is measured by distance. Each JSON
 * document goes through one helper that confines its errors to that document.
 */
#include "server/Catalogue.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/protobuf/FinishingStatus.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace server {

namespace {

using nlohmann::json;

// An exception from the parser or from the callback ends this document only, and what the callback
// stored before it stays. Comments in the JSON are accepted.
void readDocument(const std::filesystem::path& file, const std::function<void(const json&)>& read)
{
    const std::optional<std::string> text = engine::readFile(file);
    try {
        if (text)
            read(json::parse(*text, nullptr, true, true));
    } catch (const std::exception& error) {
        engine::log("Skipping the rest of %s: %s", file.c_str(), error.what());
    }
}

// Drops fractions of a second: 0.5 minutes gives 30, while 0.01 gives 0 and so the fallback, as do
// a missing key and a negative number.
int secondsOf(const json& entry, const char* minutesKey, int fallback)
{
    const int seconds = static_cast<int>(entry.value(minutesKey, 0.0) * 60);
    return seconds > 0 ? seconds : fallback;
}

Tournament readTournament(const json& entry)
{
    constexpr int kDefaultDuration = 30 * 60;
    Tournament tournament;
    tournament.id = entry.at("id");
    // Read before the loop and the join window, which fall back to it: an entry whose only time is
    // a duration of 10 minutes gets 600 for all three.
    tournament.duration = secondsOf(entry, "tournamentDurationMinutes", kDefaultDuration);
    tournament.loop = secondsOf(entry, "loopIntervalMinutes", tournament.duration);
    tournament.joinWindow = secondsOf(entry, "joinWindowDurationMinutes", tournament.duration);
    tournament.raceCount = entry.at("raceCount");
    tournament.raceIdPool = entry.value("raceIdPool", std::vector<std::string>());
    return tournament;
}

} // namespace

Catalogue::Catalogue(const std::filesystem::path& assetsFolder)
{
    const std::filesystem::path folder = assetsFolder / "json";

    std::map<std::string, std::string> levelIdOfFile;
    for (const std::filesystem::path& file : listFolder(folder / "levels")) {
        readDocument(file, [&](const json& level) {
            const std::string id = level.value("id", "");
            levelIdOfFile[file.filename()] = id;
            // A world's look is read from the same folder and names no level.
            if (!id.empty())
                levels.insert(id);
            if (level.value("levelType", "") == "distance")
                distanceLevels.insert(id);
        });
    }
    // Holding the throttle may win the first two cups, and no race of a later one.
    constexpr std::size_t kCupsForNewcomers = 2;
    readDocument(folder / "events.json", [&](const json& events) {
        for (const json& cup : events.at("raceEvents")) {
            // Counted before this cup adds its levels: the first cup sees 0, the second 1 and the
            // third 2, which makes it the first to ask for skill. A cup without levels adds no
            // entry and so does not count.
            const bool asksForSkill = cupLevels.size() >= kCupsForNewcomers;
            if (asksForSkill)
                cupsAskingForSkill.insert(cup.at("id"));
            for (const json& file : cup.at("levels")) {
                cupLevels[cup.at("id")].push_back(levelIdOfFile[file]);
                if (asksForSkill)
                    levelsAskingForSkill.insert(levelIdOfFile[file]);
            }
        }
    });
    for (const std::filesystem::path& file : listFolder(assetsFolder / "ghosts" / "throttle")) {
        Replay run;
        // ParsePartial takes a message that lacks required fields, so IsInitialized has to reject
        // it before its fields are used.
        if (!run.ParsePartialFromString(engine::readFile(file).value_or("")) || !run.IsInitialized())
            continue;
        // Where it does not finish, every rival that does beats it.
        if (finishingStatusOf(run) == FinishingStatus::Finished)
            skillFloors[run.levelid()] = scoreOf(run, measureOf(run.levelid()));
    }
    for (const std::filesystem::path& file : listFolder(folder / "vehicles")) {
        readDocument(file, [&](const json& vehicle) {
            std::vector<std::string>& upgrades = vehicleUpgrades[vehicle.value("id", "")];
            for (const json& upgrade : vehicle.value("upgrades", json::array()))
                upgrades.push_back(upgrade.value("id", ""));
        });
    }
    readDocument(folder / "tournaments.json", [&](const json& document) {
        for (const json& entry : document.at("tournaments"))
            tournaments.push_back(readTournament(entry));
    });
    readDocument(folder / "gamedata.json", [&](const json& gameData) {
        for (const json& league : gameData.at("leagues"))
            topRank = std::max(topRank, league.at("minRank").get<float>());
    });
}

Measure Catalogue::measureOf(const std::string& levelId) const
{
    return distanceLevels.contains(levelId) ? Measure::Distance : Measure::Time;
}

// The pointer leads into the vector, so it must not be kept across a change to tournaments.
const Tournament* Catalogue::findTournament(const std::string& id) const
{
    const auto found = std::ranges::find(tournaments, id, &Tournament::id);
    return found == tournaments.end() ? nullptr : &*found;
}

std::vector<std::filesystem::path> listFolder(const std::filesystem::path& folder)
{
    std::error_code missing;
    // Given an error code, the iterator of a missing folder equals the end instead of throwing.
    // Directory order is unspecified; sorting makes every start load in the same order.
    std::vector<std::filesystem::path> paths(std::filesystem::directory_iterator(folder, missing), {});
    std::ranges::sort(paths);
    return paths;
}

} // namespace server
