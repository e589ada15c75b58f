#include "server/Opponents.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/protobuf/ReplayFrames.h"
#include "server/services/Challenges.h"

#include <algorithm>

namespace server {

namespace {

struct Driver {
    const char* name;
    const char* flag;
};

constexpr Driver kRoster[] = {
    {"Pebble", "ie"},   {"Tumbleweed", "us"}, {"Mossy", "fi"},      {"Biscuit", "gb"},   {"Lupe", "mx"},
    {"Sprocket", "de"}, {"Juniper", "ca"},    {"Dusty Oz", "au"},   {"Marisol", "es"},   {"Kettle", "nl"},
    {"Hiro", "jp"},     {"Zuzu", "pl"},       {"Gravel Gus", "se"}, {"Noor", "in"},      {"Piston Pia", "it"},
    {"Tiago", "br"},    {"Fennec", "fr"},     {"Snowdrift", "no"},  {"Kiwi Kate", "nz"}, {"Thabo", "za"},
    {"Min-jun", "kr"},  {"Sirocco", "pt"},    {"Ironwood", "ch"},   {"Mirage", "ar"},
};

// Each level's ghosts, the worst first.
using Ghosts = std::map<std::string, std::vector<Replay>>;

Ghosts loadGhosts(const ServerState& state)
{
    Ghosts ghosts;
    for (const std::filesystem::path& file : listFolder(state.options.assetsFolder / "ghosts" / "opponents")) {
        Replay run;
        if (!run.ParsePartialFromString(engine::readFile(file).value_or("")) || !run.IsInitialized()) {
            engine::log("Skipping %s, which is no replay", file.c_str());
            continue;
        }
        packFrames(run);
        ghosts[run.levelid()].push_back(std::move(run));
    }
    for (auto& [levelId, runs] : ghosts) {
        const Measure measure = state.catalogue.measureOf(levelId);
        std::ranges::stable_sort(runs, std::greater(), [measure](const Replay& run) { return scoreOf(run, measure); });
    }
    return ghosts;
}

std::vector<Player> makeRoster(std::size_t size, float topRank)
{
    std::vector<Player> roster;
    for (std::size_t i = 0; i < size; ++i) {
        const Driver& driver = kRoster[i % std::size(kRoster)];
        const std::size_t namesake = i / std::size(kRoster);
        // Squared, because the first upgrades come quickly and gain the most.
        const float strength = static_cast<float>(i + 1) / static_cast<float>(size);
        roster.push_back({.id = "opponent-" + std::to_string(i + 1),
                          .name = driver.name + (namesake > 0 ? " " + std::to_string(namesake + 1) : ""),
                          .flag = driver.flag,
                          .rank = topRank * strength * strength,
                          .stock = true});
    }
    return roster;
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
    Ghosts ghosts = loadGhosts(state);
    std::size_t rosterSize = 0;
    for (const auto& [levelId, runs] : ghosts)
        rosterSize = std::max(rosterSize, runs.size());
    const std::vector<Player> roster = makeRoster(rosterSize, state.catalogue.topRank);

    state.records.removeStock();
    for (const Player& player : roster)
        state.records.updatePlayer(player, 0);
    for (auto& [levelId, runs] : ghosts) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            giveTo(roster[i * (rosterSize - 1) / std::max<std::size_t>(runs.size() - 1, 1)], runs[i]);
            state.records.storeRun(runs[i], state.catalogue.measureOf(levelId), state.now());
        }
        // A challenge is raced in the challenger's vehicle, whose upgrades a ghost does not record.
        featureChallenge(state, *std::ranges::min_element(runs, {}, &Replay::pvalue));
    }
}

} // namespace server
