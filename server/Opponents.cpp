/*
 * Rebuilds the stock of players and runs when the ghost files or the settings behind it have
 * changed. A fingerprint of both decides whether anything is done; if so, the ghosts are parsed
 * and sorted, the rivals drawn, the old stock removed and the new written. One seeded generator
 * serves the roster, the other rivals and the population in turn, so moving a draw changes what is
 * drawn after it. No transaction is opened here: unless the caller holds one, as ServerState's
 * constructor does around its callback, a failure would leave half a stock.
 */
#include "server/Opponents.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/protobuf/ReplayFrames.h"
#include "server/rivals/Population.h"
#include "server/rivals/RivalNames.h"
#include "server/services/Challenges.h"

#include <algorithm>

namespace server {

namespace {

// Changes whenever the making of the stock does, so that a data folder made before takes the new stock.
constexpr std::uint64_t kStockVersion = 1;

struct GhostFile {
    std::filesystem::path path;
    std::string bytes;
};

std::vector<GhostFile> readGhostFiles(const ServerState& state)
{
    std::vector<GhostFile> files;
    for (const std::filesystem::path& path : listFolder(state.options.assetsFolder / "ghosts" / "opponents"))
        files.push_back({path, engine::readFile(path).value_or("")});
    return files;
}

// Of the ghosts and of what the stock is drawn from, by FNV-1a.
std::int64_t fingerprintOf(const ServerState& state, const std::vector<GhostFile>& files)
{
    std::uint64_t hash = 14695981039346656037u;
    const auto add = [&hash](std::string_view bytes) {
        for (const char byte : bytes)
            hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    };
    for (const GhostFile& file : files) {
        add(file.path.filename().string());
        add(file.bytes);
    }
    // The spaces keep 12 and 3 from hashing like 1 and 23. A setting that shapes the stock but is
    // left out here would not cause a rebuild.
    add(std::to_string(kStockVersion) + " " + std::to_string(state.options.rivals) + " " +
        std::to_string(state.options.stockSeed) + " " + std::to_string(state.catalogue.topRank));
    // SQLite's integers are signed, so one bit is given up to stay within their positive range.
    return static_cast<std::int64_t>(hash >> 1);
}

// Each level's ghosts, the worst first.
using Ghosts = std::map<std::string, std::vector<Replay>>;

Ghosts parseGhosts(const ServerState& state, const std::vector<GhostFile>& files)
{
    Ghosts ghosts;
    for (const GhostFile& file : files) {
        Replay run;
        if (!run.ParsePartialFromString(file.bytes) || !run.IsInitialized()) {
            engine::log("Skipping %s, which is no replay", file.path.c_str());
            continue;
        }
        packFrames(run);
        ghosts[run.levelid()].push_back(std::move(run));
    }
    for (auto& [levelId, runs] : ghosts) {
        const Measure measure = state.catalogue.measureOf(levelId);
        // The lower score is the better one, distances being negated, so scores of 50, 42 and 38
        // stay in that order.
        std::ranges::stable_sort(runs, std::greater(), [measure](const Replay& run) { return scoreOf(run, measure); });
    }
    return ghosts;
}

void giveTo(const Player& player, Replay& run)
{
    run.set_playerid(player.id);
    run.set_playername(player.name);
    run.set_flag(player.flag);
    run.set_wcrank(player.rank);
    run.clear_sessionid();
}

} // namespace

void stockOpponents(ServerState& state)
{
    const std::vector<GhostFile> files = readGhostFiles(state);
    const std::int64_t fingerprint = fingerprintOf(state, files);
    if (state.database.integer("SELECT count(*) FROM stockMaking WHERE fingerprint = ?1", fingerprint) > 0)
        return;

    Ghosts ghosts = parseGhosts(state, files);
    std::size_t rosterSize = 0;
    for (const auto& [levelId, runs] : ghosts)
        rosterSize = std::max(rosterSize, runs.size());

    std::mt19937 random(state.options.stockSeed);
    std::set<std::string> taken;
    // Those who drove the ghosts stand for the same strength on every level: the slowest the lowest rank. Squared,
    // because the first upgrades come quickly and gain the most.
    std::vector<Rival> roster;
    for (std::size_t i = 0; i < rosterSize; ++i) {
        const double strength = static_cast<double>(i + 1) / static_cast<double>(rosterSize);
        Rival& driver = roster.emplace_back(drawRival(random, i + 1, strength, state.catalogue.topRank, taken));
        // Replaces the noisy rank from drawRival, so that ranks rise strictly along the roster: of
        // four drivers under a top rank of 20, they are 1.25, 5, 11.25 and 20.
        driver.player.rank = state.catalogue.topRank * static_cast<float>(strength * strength);
    }
    std::vector<Rival> others;
    // Numbers run on from the roster's, since the ids are made of them and must not collide.
    for (int i = 0; i < state.options.rivals; ++i)
        others.push_back(
            drawRival(random, rosterSize + others.size() + 1, uniformOf(random), state.catalogue.topRank, taken));

    state.records.removeStock();
    // Without the old fingerprint, going back to an earlier set of files builds the stock again.
    state.database.runScript("DELETE FROM stockBoards; DELETE FROM stockMaking;");
    for (const Rival& driver : roster)
        state.records.updatePlayer(driver.player, 0);
    LevelResults results;
    for (auto& [levelId, runs] : ghosts) {
        const Measure measure = state.catalogue.measureOf(levelId);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Spreads the level's ghosts over the whole roster: with ten drivers, four ghosts go
            // to indexes 0, 3, 6 and 9. No level has more ghosts than the roster has drivers, so
            // none gets two. The max avoids dividing by zero for a lone ghost, which goes to the
            // slowest.
            giveTo(roster[i * (rosterSize - 1) / std::max<std::size_t>(runs.size() - 1, 1)].player, runs[i]);
            state.records.storeRun(runs[i], measure, state.now());
            // A timed run with another finishing status is stored but does not shape the
            // population. The order stays worst first, which scoreOfSkill relies on.
            if (measure == Measure::Distance || runs[i].finishingstatus() == 0)
                results[levelId].push_back(
                    {scoreOf(runs[i], measure), runs[i].vehicle(), runs[i].time(), runs[i].distance()});
        }
        // A challenge is raced in the challenger's vehicle, whose upgrades a ghost does not record.
        featureChallenge(state, *std::ranges::min_element(runs, {}, &Replay::pvalue));
    }
    writePopulation(state, others, results, random);
    state.database.run("INSERT INTO stockMaking VALUES (?1)", fingerprint);
}

} // namespace server
