#include "engine/io/AtomicFile.h"
#include "engine/io/PropertyList.h"
#include "engine/protobuf/ReplayFrames.h"
#include "server/Catalogue.h"
#include "server/GameService.h"
#include "server/storage/Database.h"
#include "tests/support/ContentTest.h"
#include "tests/support/Paths.h"
#include "tests/support/SampleRuns.h"
#include "ui/menus/profile/ProfanityFilter.h"

#include <map>
#include <set>

namespace {

using server::Database;
using server::Rows;

std::vector<std::string> column(Database& database, const std::string& sql)
{
    std::vector<std::string> values;
    for (Rows rows = database.query(sql); rows.next();)
        values.push_back(rows.text(0));
    return values;
}

class Population : public testing::Test {
protected:
    explicit Population(int rivals = 1000) { restart(rivals); }

    void restart(int rivals = 1000, std::uint32_t seed = 1)
    {
        server::ServerOptions options = files.options();
        options.calendar = [this] { return now; };
        options.rivals = rivals;
        options.stockSeed = seed;
        service.reset();
        service.emplace(options);
        session = 0;
    }

    KRMessage ask(const std::string& text, const std::optional<Replay>& run = std::nullopt)
    {
        return askInText(*service, session, text, run);
    }

    // Every row, best first: player, time and replay id.
    std::vector<LeaderboardItemData> board(const std::string& levelId)
    {
        std::vector<LeaderboardItemData> rows;
        Database database(files.data.path() / "server.sqlite");
        for (Rows found = database.query("SELECT playerId, time, runId FROM bests WHERE board = 'time ' || ?1"
                                         " ORDER BY score, playerId",
                                         levelId);
             found.next();) {
            LeaderboardItemData& row = rows.emplace_back();
            row.set_playerid(found.text(0));
            row.set_time(static_cast<float>(found.real(1)));
            row.set_replayid(found.text(2));
        }
        return rows;
    }

    std::string dump(const std::string& sql, const std::filesystem::path& folder = {})
    {
        Database database((folder.empty() ? files.data.path() : folder) / "server.sqlite");
        std::string all;
        for (const std::string& value : column(database, sql))
            all += value + "\n";
        return all;
    }

    SampleServerFiles files;
    std::int64_t now = 3'600'000;
    std::optional<server::GameService> service;
    std::optional<std::int64_t> session;
};

constexpr const char* kEveryRival = "SELECT id || name || flag || rank FROM players WHERE stock ORDER BY id";
constexpr const char* kEveryBest = "SELECT playerId || board || score || runId FROM bests ORDER BY playerId, board";

TEST_F(Population, SpreadsEachBoardAroundItsGhostsWithManyCasualPlayersAndFewExperts)
{
    // The ghosts take from 31 to 40 seconds.
    const std::vector<LeaderboardItemData> rows = board("track");
    ASSERT_GT(rows.size(), 600u);
    const auto faster = [&](float seconds) {
        return std::ranges::count_if(rows, [&](const LeaderboardItemData& row) { return row.time() < seconds; });
    };
    EXPECT_GE(faster(31), 10) << "a handful beat the best ghost";
    EXPECT_LT(faster(31), std::ssize(rows) / 12);
    EXPECT_GT(rows.back().time(), 50);
    EXPECT_GT(rows.front().time(), 25);
    EXPECT_LT(faster(35.5f), std::ssize(rows) / 2) << "most are slower than the middle ghost";
    EXPECT_GT(std::ssize(rows) - faster(40), std::ssize(rows) / 10) << "many are slower than the slowest";
}

TEST_F(Population, IsDrawnOnceFromItsSeedAndAgainOnlyWhenTheGhostsChange)
{
    const std::string rivals = dump(kEveryRival);
    const std::string bests = dump(kEveryBest);
    ask("MessageType: 2", sampleRun("me", "track", 20));
    restart();
    EXPECT_TRUE(dump(kEveryRival) == rivals) << "kept";
    EXPECT_EQ(ask("MessageType: 4 LevelId: 'track' PlayerId: 'me' LeaderboardFilter: 'global'")
                  .leaderboard()
                  .pagestartposition(),
              1);

    const engine::TempFolder otherData;
    server::ServerOptions options = files.options();
    options.dataFolder = otherData.path();
    options.rivals = 1000;
    std::optional<server::GameService> other(std::in_place, options);
    EXPECT_TRUE(dump(kEveryRival, otherData.path()) == rivals) << "a new folder, the same rivals";
    EXPECT_TRUE(dump(kEveryBest, otherData.path()) == bests);
    EXPECT_EQ(dump("PRAGMA journal_mode", otherData.path()), "wal\n") << "kept as any other once filled";
    other.reset();
    options.stockSeed = 2;
    other.emplace(options);
    EXPECT_FALSE(dump(kEveryRival, otherData.path()) == rivals) << "another seed";

    Replay ghost = sampleRun("autopilot", "track3", 30);
    packFrames(ghost);
    files.assets.write("json/levels/d.json", R"({"id": "track3", "levelType": "fixedshort"})");
    files.assets.write("ghosts/opponents/track3.dat", ghost.SerializeAsString());
    restart();
    EXPECT_GT(board("track3").size(), 600u);
    EXPECT_FALSE(dump(kEveryBest) == bests);
    EXPECT_EQ(dump("SELECT time FROM bests WHERE playerId = 'me' AND board = 'time track'"), "20.0\n")
        << "a player's best outlives the stock";
    EXPECT_EQ(dump("SELECT count(*) FROM runs WHERE playerId = 'me'"), "1\n");
}

TEST_F(Population, BringsNoRivalBackTooSoonAndNoneTwiceInARace)
{
    // Ghosts that finish nearly together leave few rivals between them.
    for (const float seconds : {33.01f, 33.02f, 33.03f, 34.01f, 34.02f}) {
        Replay ghost = sampleRun("autopilot", "track", seconds);
        packFrames(ghost);
        files.assets.write("ghosts/opponents/close_" + std::to_string(seconds) + ".dat", ghost.SerializeAsString());
    }
    // Just enough for each rival to come once in twenty races, when the choice is spread well.
    restart(150);
    constexpr int kRaces = 200;
    std::map<std::string, int> races;
    std::map<std::string, std::map<std::string, float>> bests;
    for (const std::string level : {"track", "track2"}) {
        for (const LeaderboardItemData& row : board(level))
            bests[level][row.playerid()] = row.time();
    }
    for (int race = 0; race < kRaces; ++race) {
        const std::string level = race % 2 ? "track2" : "track";
        // The player improves over the career, and meets ever faster ghosts.
        ask("MessageType: 2", sampleRun("me", level, 41.0f - static_cast<float>(race) / 20));
        const WCRace drawn = ask("MessageType: 21 PlayerId: 'me' LevelId: '" + level + "'").wcrace();
        // The game asks ahead for the next race, and does not always use the answer.
        ask("MessageType: 21 PlayerId: 'me' LevelId: '" + level + "'");
        ASSERT_EQ(drawn.replays_size(), 3);
        std::set<std::string> players;
        std::set<float> times;
        for (const Replay& ghost : drawn.replays()) {
            players.insert(ghost.playerid());
            times.insert(ghost.time());
            ++races[ghost.playerid()];
            ASSERT_TRUE(bests[level].contains(ghost.playerid())) << ghost.playerid();
            EXPECT_LE(bests[level][ghost.playerid()], ghost.time()) << "the ghost beats the rival's best";
        }
        EXPECT_EQ(players.size(), 3u) << race;
        EXPECT_EQ(times.size(), 3u) << race;
    }
    for (const auto& [player, count] : races)
        EXPECT_LE(count, kRaces / 20) << player;
}

TEST_F(Population, ShowsEachRivalsBestAsAGhostThatDoesNotBeatIt)
{
    const std::vector<LeaderboardItemData> rows = board("track");
    // Three neighbours, whose bests stand for the same ghost.
    const std::size_t middle = rows.size() / 2;
    std::string request = "MessageType: 16 PlayerId: 'me' LevelId: 'track'";
    for (std::size_t i = middle; i < middle + 3; ++i)
        request += " ReplayIds: '" + rows[i].replayid() + "'";
    const KRMessage reply = ask(request);
    ASSERT_EQ(reply.replays_size(), 3);
    std::set<float> times;
    for (int i = 0; i < 3; ++i) {
        const Replay& ghost = reply.replays(i);
        EXPECT_EQ(ghost.playerid(), rows[middle + i].playerid());
        EXPECT_THAT(ghost.playername(), testing::Not(testing::HasSubstr("autopilot")));
        times.insert(ghost.time());
    }
    EXPECT_GE(reply.replays(0).time(), rows[middle].time());
    EXPECT_EQ(times.size(), 3u) << "one race shows each ghost once";
    EXPECT_FALSE(ask("MessageType: 16 PlayerId: 'me' LevelId: 'track' ReplayIds: '-1'").replays_size());
}

class GameStock : public ContentTest {};

// The ghosts that the game comes with, and the rivals drawn around them.
TEST_F(GameStock, HoldsThousandsOfRowsOnEveryBoardUnderNamesThatTheFilterPasses)
{
    const engine::TempFolder data;
    const std::filesystem::path assets = buildFolder() / "assets/Common";
    server::GameService({.port = 0, .dataFolder = data.path(), .assetsFolder = assets});
    Database database(data.path() / "server.sqlite");

    const server::Catalogue catalogue(assets);
    std::set<std::string> levels;
    for (const std::filesystem::path& file : server::listFolder(assets / "ghosts/opponents")) {
        Replay ghost;
        ASSERT_TRUE(ghost.ParsePartialFromString(engine::readFile(file).value_or("")));
        levels.insert(ghost.levelid());
    }
    ASSERT_GT(levels.size(), 10u);
    for (const std::string& level : levels) {
        const std::string board = server::boardOf(level, catalogue.measureOf(level));
        EXPECT_GT(database.integer("SELECT count(*) FROM bests WHERE board = ?1", board), 2000) << board;
    }

    const std::vector<std::string> names = column(database, "SELECT name FROM players");
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names)
        EXPECT_TRUE(ProfanityFilter::getInstance()->isAllowed(name)) << name;

    const nlohmann::json flags = engine::readPropertyList("ui/panelkit/elements/flag_atlas.plist")["frames"];
    const std::vector<std::string> countries = column(database, "SELECT DISTINCT flag FROM players");
    EXPECT_GT(countries.size(), 40u);
    for (const std::string& flag : countries)
        EXPECT_TRUE(flags.contains(flag)) << flag;

    // Each league has its players, and the last the fewest.
    EXPECT_LT(database.integer("SELECT count(*) FROM players WHERE rank >= ?1", catalogue.topRank) * 20,
              std::ssize(names));
    EXPECT_GT(database.integer("SELECT count(*) FROM players WHERE rank >= ?1", catalogue.topRank), 10);
    EXPECT_GT(database.integer("SELECT count(*) FROM players WHERE rank < 2") * 10, std::ssize(names));
}

} // namespace
