#include "server/GameService.h"

#include "engine/protobuf/ReplayFrames.h"
#include "server/storage/Database.h"

#include "tests/support/SampleRuns.h"

#include <gmock/gmock.h>

#include <set>

using testing::ElementsAre;
using testing::FloatEq;
using testing::Property;

namespace {

template <class Records>
std::vector<float> timesOf(const Records& records)
{
    std::vector<float> times;
    for (const auto& record : records)
        times.push_back(record.time());
    return times;
}

class GameService : public testing::Test {
protected:
    GameService() { restart(); }

    void restart()
    {
        server::ServerOptions options = files.options();
        options.calendar = [this] { return now; };
        service.reset();
        service.emplace(options);
        session = 0;
    }

    KRMessage ask(const std::string& text, const std::optional<Replay>& run = std::nullopt)
    {
        return askInText(*service, session, text, run);
    }

    std::string store(const Replay& run) { return ask("MessageType: 2", run).replayids(0); }

    void setRank(const std::string& player, float rank)
    {
        ask("MessageType: 39 GameStatus { playerName: '' playerId: '" + player + "' WCRank: " + std::to_string(rank) +
            "}");
    }

    WCRace cupRace(const std::string& more = "")
    {
        return ask("MessageType: 21 PlayerId: 'me' LevelId: 'track' " + more).wcrace();
    }

    // The cups "first" and "second" of the track alone, and a later one of the levels given, on each of which holding
    // the throttle takes the seconds given.
    void askForSkillIn(const std::string& levelFiles, const std::vector<std::pair<std::string, float>>& throttleRuns)
    {
        files.assets.write("json/events.json", R"({"raceEvents": [{"id": "first", "levels": ["a.json"]},
            {"id": "second", "levels": ["a.json"]}, {"id": "third", "levels": [)" + levelFiles + "]}]}");
        for (const auto& [level, seconds] : throttleRuns) {
            Replay throttle = sampleRun("autopilot", level, seconds);
            packFrames(throttle);
            files.assets.write("ghosts/throttle/" + level + ".dat", throttle.SerializeAsString());
        }
        restart();
    }

    // Of a hundred cup races on "track", how many a player of steady form wins at the rank given.
    int winsOfSteadyForm(float rank, std::mt19937& random)
    {
        constexpr int kRaces = 100;
        int wins = 0;
        for (int race = 0; race < kRaces; ++race) {
            Replay run = sampleRun("me", "track", 0);
            run.set_time(std::uniform_real_distribution(34.0f, 37.0f)(random));
            run.set_wcrank(rank);
            const WCRace opponents = cupRace();
            EXPECT_EQ(opponents.replays_size(), 3);
            for (const Replay& ghost : opponents.replays())
                EXPECT_NE(ghost.playerid(), "me");
            wins += opponents.replays_size() > 0 && run.time() < opponents.replays(0).time();
            store(run);
        }
        return wins;
    }

    SampleServerFiles files;
    std::int64_t now = 3'600'000;
    std::optional<server::GameService> service;
    std::optional<std::int64_t> session;
};

TEST_F(GameService, AnswersEveryRequestHoweverEmptyOrUnknown)
{
    for (int type = -1; type <= 42; ++type) {
        session = 0;
        const KRMessage reply = ask("MessageNumber: 7 MessageType: " + std::to_string(type));
        EXPECT_EQ(reply.messagenumber(), 7);
        EXPECT_TRUE(reply.has_responsecode());
        if (type < 0 || (type >= 32 && type <= 38) || type > 40) {
            EXPECT_EQ(reply.responsecode(), 2) << type;
        }
    }
    session.reset();
    EXPECT_EQ(ask("MessageType: 11").responsecode(), 2) << "before the handshake";
}

TEST_F(GameService, RefusesImpossibleRunsAndTakesNamesAsData)
{
    for (const float time : {-1.0f, std::nanf(""), 1e30f}) {
        Replay run = sampleRun("me", "track", 1);
        run.set_time(time);
        EXPECT_EQ(ask("MessageType: 2", run).responsecode(), 2) << time;
    }
    store(sampleRun("'); DROP TABLE bests; --", "track", 1));
    EXPECT_EQ(ask("MessageType: 4 LevelId: 'track' LeaderboardFilter: 'global'").leaderboard().leaderboard_size(), 11);
    EXPECT_EQ(ask("MessageType: 4 LevelId: 'track' LeaderboardFilter: \"' OR 1 --\"").leaderboard().leaderboard_size(),
              0);
}

TEST_F(GameService, KeepsTheNewerCareerAcrossRestarts)
{
    const auto storeCareer = [this](int version, int coins) {
        return ask("MessageType: 39 GameStatus { playerId: 'me' playerName: 'Ada' cloudSaveVersion: " +
                   std::to_string(version) + " coins: " + std::to_string(coins) + "}");
    };
    EXPECT_FALSE(storeCareer(3, 10).has_gamestatus());
    EXPECT_FALSE(storeCareer(3, 20).has_gamestatus());
    restart();
    EXPECT_EQ(storeCareer(2, 99).gamestatus().coins(), 20);
    EXPECT_EQ(ask("MessageType: 39 GameStatus { playerId: 'me' cloudSaveVersion: 9 }").responsecode(), 2);
    EXPECT_EQ(ask("MessageType: 40 PlayerId: 'me'").gamestatus().coins(), 20);

    const KRMessage unknown = ask("MessageType: 40 PlayerId: 'stranger'");
    EXPECT_EQ(unknown.responsecode(), 1);
    EXPECT_FALSE(unknown.has_gamestatus());
}

TEST_F(GameService, MatchesByRankUntilItKnowsThePlayersForm)
{
    const WCRace first = cupRace();
    EXPECT_THAT(timesOf(first.replays()), ElementsAre(38, 39, 40));
    EXPECT_THAT(first.racefinishwcranks(), ElementsAre(FloatEq(0.35f), FloatEq(0.15f), 0, 0));
    EXPECT_THAT(first.replays(2).playerid(), testing::StartsWith("rival-"));
    EXPECT_THAT(first.replays(2).playername(), testing::Not(testing::AnyOf("", "Name of autopilot")));
    EXPECT_EQ(first.replays(2).byteframedata(), sampleRun("", "", 40).framedata().SerializeAsString());

    setRank("me", 150);
    EXPECT_THAT(timesOf(cupRace().replays()), ElementsAre(31, 32, 33));
    EXPECT_FLOAT_EQ(cupRace().racefinishwcranks(3), 149.85f);
}

// A player who improves, as players do, wins more: a little over half of the cups' races in a new career.
TEST_F(GameService, LetsAPlayerOfSteadyFormWinAboutAThirdOfTheRacesAtAnyRank)
{
    std::mt19937 random(1);
    for (const float rank : {0.0f, 30.0f, 90.0f})
        EXPECT_NEAR(winsOfSteadyForm(rank, random), 33, 14) << rank;
}

// Where a race asks for skill and every rival beats holding the throttle, the odds are those of any other race.
TEST_F(GameService, LetsAPlayerOfSteadyFormWinAsOftenInTheRacesThatAskForSkill)
{
    askForSkillIn(R"("a.json")", {{"track", 45}});
    std::mt19937 random(1);
    int wins = 0;
    for (const float rank : {0.0f, 30.0f, 90.0f})
        wins += winsOfSteadyForm(rank, random);
    EXPECT_NEAR(wins, 100, 10);
}

// Holding the throttle may win the first two cups, and no race of a later one, however slow the player's form.
TEST_F(GameService, TheLaterCupsAlwaysBringARivalWhoBeatsHoldingTheThrottle)
{
    askForSkillIn(R"("b.json", "a.json")", {{"track", 33.5f}, {"track2", 34.5f}});
    // The first race, and the second of the same opponents.
    const auto races = [&](const std::string& cup) {
        const KRMessage reply = ask("MessageType: 31 PlayerId: 'me' CupId: '" + cup + "'");
        std::string second = "MessageType: 21 PlayerId: 'me' LevelId: 'track'";
        for (const Cup& opponent : reply.cups())
            second += " ReplayIds: '" + opponent.replayids(opponent.replayids_size() - 1) + "'";
        return std::pair{timesOf(reply.wcrace().replays()), timesOf(ask(second).wcrace().replays())};
    };
    EXPECT_THAT(races("first").first, ElementsAre(38, 39, 40));
    for (int form = 0; form < 2; ++form) {
        const auto [first, second] = races("third");
        EXPECT_THAT(first, ElementsAre(34, 35, 33));
        EXPECT_THAT(second, ElementsAre(34, 35, 33));
        // A game that does not match whole cups asks for every race by its level alone.
        EXPECT_THAT(timesOf(ask("MessageType: 21 PlayerId: 'me' LevelId: 'track2'").wcrace().replays()),
                    ElementsAre(34, 35, 36));
        for (int race = 0; race < 5; ++race)
            store(sampleRun("me", "track2", 39.5f));
    }
}

// A rival brought in for a later race must not take the place of the only one who beat holding the throttle in an
// earlier race.
TEST_F(GameService, EveryRaceOfALaterCupKeepsARivalWhoBeatsHoldingTheThrottle)
{
    files.assets.write("json/levels/d.json", R"({"id": "track3", "levelType": "fixedshort"})");
    // On the second and third tracks a single rival beats it, each on one of them only.
    for (int seconds = 31; seconds <= 34; ++seconds)
        files.assets.write("ghosts/opponents/track2_" + std::to_string(seconds) + ".dat", "no replay");
    askForSkillIn(R"("a.json", "b.json", "d.json")", {{"track", 33.5f}, {"track2", 34.5f}, {"track3", 34.5f}});
    const std::string second = store(sampleRun("second", "track2", 32));
    const std::string third = store(sampleRun("third", "track3", 33));
    for (int seconds = 36; seconds <= 38; ++seconds)
        store(sampleRun("slow" + std::to_string(seconds), "track3", static_cast<float>(seconds)));

    const KRMessage reply = ask("MessageType: 31 PlayerId: 'me' CupId: 'third'");
    ASSERT_EQ(reply.cups_size(), 3);
    for (const auto& expected : {std::pair{1, second}, {2, third}}) {
        const auto [race, beater] = expected;
        const auto carries = [&](const Cup& cup) { return cup.replayids(expected.first) == expected.second; };
        EXPECT_TRUE(std::ranges::any_of(reply.cups(), carries)) << "race " << race << ", rival " << beater;
    }
}

// A driver of the ghosts who finished the cup "third" before, slower than their bests.
struct FinishedCup {
    float best = 0;           // on the first track, which names the driver
    std::vector<float> races; // the seconds of each race's run, fewer where the cup was stored short
};

struct LaterCupDraw {
    const char* fault;
    std::vector<float> throttle; // the seconds of holding the throttle in each race, on "track", "track2" and so on
    std::vector<FinishedCup> finished;
    float rank = 0; // the player's
};

void PrintTo(const LaterCupDraw& draw, std::ostream* out)
{
    *out << draw.fault;
}

class ALaterCupOfRivalsWhoFinishedItBefore : public GameService, public testing::WithParamInterface<LaterCupDraw> {};

// The rivals drawn for a later cup are the ghosts' drivers at the throttle's pace on its first track, 33 to 35 seconds
// where it takes 33.5, or the fastest three for a player of the top rank. A cup that one of them finished is what they
// bring: the draw must look at every race of it, must not bring in one who is already in the cup, and must not let one
// brought in for a race take the place of the last who beat the throttle in another.
TEST_P(ALaterCupOfRivalsWhoFinishedItBefore, StillAsksForSkillInEveryRace)
{
    const LaterCupDraw& draw = GetParam();
    const std::vector<std::string> levels = {"track", "track2", "track3", "track4"};
    const std::vector<std::string> levelFileNames = {"a.json", "b.json", "d.json", "e.json"};
    std::string levelFiles;
    std::vector<std::pair<std::string, float>> throttleRuns;
    for (std::size_t race = 0; race < draw.throttle.size(); ++race) {
        if (race >= 2)
            files.addTimedLevel(levelFileNames[race], levels[race]);
        levelFiles += (race > 0 ? ", \"" : "\"") + levelFileNames[race] + "\"";
        throttleRuns.emplace_back(levels[race], draw.throttle[race]);
    }
    askForSkillIn(levelFiles, throttleRuns);
    if (draw.rank > 0)
        setRank("me", draw.rank);
    for (const FinishedCup& cup : draw.finished) {
        const std::string driver = "rival-" + std::to_string(41 - static_cast<int>(cup.best));
        std::string runs;
        for (std::size_t race = 0; race < cup.races.size(); ++race)
            runs += (race > 0 ? ", '" : "'") + store(sampleRun(driver, levels[race], cup.races[race])) + "'";
        ask("MessageType: 30 Cups { cupId: 'third' replayIds: [" + runs + "] }");
    }
    const KRMessage reply = ask("MessageType: 31 PlayerId: 'me' CupId: 'third'");
    ASSERT_EQ(reply.cups_size(), 3);
    std::set<std::string> firstRuns;
    for (const Cup& cup : reply.cups())
        firstRuns.insert(cup.replayids(0));
    EXPECT_EQ(firstRuns.size(), 3u) << "a rival twice";
    for (int race = 0; race < static_cast<int>(draw.throttle.size()); ++race) {
        float fastest = 1e9f;
        for (const Cup& cup : reply.cups()) {
            if (race >= cup.replayids_size())
                continue;
            const std::string shown = "MessageType: 21 PlayerId: 'me' LevelId: '" + levels[race] + "' ReplayIds: '" +
                                      cup.replayids(race) + "'";
            fastest = std::min(fastest, ask(shown).wcrace().replays(0).time());
        }
        EXPECT_LT(fastest, draw.throttle[race]) << "race " << race;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ALaterCupOfRivalsWhoFinishedItBefore,
    testing::Values(
        LaterCupDraw{"theFirstRaceHasNoneWhoBeatsTheThrottle", {33.5f, 34.5f}, {{33, {45, 36}}}},
        LaterCupDraw{
            "theOneBroughtInForTheSecondRaceIsInTheCup", {33.5f, 34.5f}, {{33, {33.2f, 36}}, {34, {34.2f, 37}}}},
        LaterCupDraw{"aRivalsCupLacksTheSecondRace", {33.5f, 34.5f}, {{34, {34.2f}}}},
        // Neither of the two who beat it in the first race is the only one, and each gives way in a later race to one
        // who does not.
        LaterCupDraw{"bothWhoBeatTheFirstRaceGiveWay",
                     {33.5f, 36.5f, 35.5f},
                     {{31, {45, 45, 45}}, {32, {32.2f, 45, 45}}, {33, {33.2f, 45, 45}}},
                     100},
        // The slowest who beats it in the last race beats it in no other, so whoever gives way leaves a race bare.
        LaterCupDraw{"eachRivalAloneBeatsAnEarlierRace",
                     {33.5f, 34.5f, 35.5f, 36.5f},
                     {{33, {33.2f, 45, 45, 45}}, {34, {45, 34.2f, 45, 45}}, {35, {45, 45, 35.2f, 45}}}}),
    [](const testing::TestParamInfo<LaterCupDraw>& info) { return std::string(info.param.fault); });

TEST_F(GameService, ARunFromTheOutboxDoesNotTurnTheRankBack)
{
    setRank("me", 5);
    Replay old = sampleRun("me", "track", 1);
    old.set_wcrank(1);
    old.set_capturetimestamp(static_cast<int>(now) - 600);
    store(old);
    EXPECT_FLOAT_EQ(cupRace().racefinishwcranks(0), 5.35f);
}

TEST_F(GameService, ServesWholeCupsOfTheSameOpponents)
{
    const std::string first = store(sampleRun("rival", "track", 45));
    const std::string second = store(sampleRun("rival", "track2", 47));
    store(sampleRun("rival", "track2", 20));
    EXPECT_EQ(
        ask("MessageType: 30 Cups { cupId: 'sand_cup' replayIds: ['" + first + "', '" + second + "'] }").responsecode(),
        1);

    const KRMessage reply = ask("MessageType: 31 PlayerId: 'me' CupId: 'sand_cup'");
    std::string secondRace = "MessageType: 21 PlayerId: 'me' LevelId: 'track2'";
    for (const Cup& cup : reply.cups())
        secondRace += " ReplayIds: '" + cup.replayids(1) + "'";
    EXPECT_THAT(timesOf(reply.wcrace().replays()), ElementsAre(39, 40, 45));
    EXPECT_THAT(timesOf(ask(secondRace).wcrace().replays()), ElementsAre(39, 40, 47));
    EXPECT_EQ(cupRace("ReplayIds: ['missing', '" + second + "']").replays_size(), 3);
}

TEST_F(GameService, PagesALeaderboardAroundThePlayer)
{
    for (int i = 1; i <= 90; ++i) {
        Replay run = sampleRun("p" + std::to_string(i), "desert", 0, static_cast<float>(1000 - i));
        run.set_flag(i % 10 == 0 ? "fi" : "se");
        run.set_wcrank(2.5f);
        store(run);
    }
    Replay noBest = sampleRun("p50", "desert", 0, 3);
    noBest.set_flag("fi");
    store(noBest);
    const std::string who = " LevelId: 'desert' PlayerId: 'p50' PlayerIds: ['p7', 'p60'] LeaderboardFilter: ";

    struct Case {
        const char* filter;
        int offset, start, rows;
        float firstDistance;
    };
    for (const Case c : {Case{"global", 0, 41, 40, 959},
                         {"global", -1, 1, 40, 999},
                         {"global", 1, 81, 10, 919},
                         {"global", -2, 0, 0, 0},
                         {"global", 2, 0, 0, 0},
                         {"fi", 0, 1, 9, 990},
                         {"friends", 0, 1, 3, 993}}) {
        SCOPED_TRACE(c.filter + std::to_string(c.offset));
        const Leaderboard page =
            ask("MessageType: 5" + who + "'" + c.filter + "' pageOffset: " + std::to_string(c.offset)).leaderboard();
        EXPECT_EQ(page.leaderboardfilter() + page.levelid(), c.filter + std::string("desert"));
        EXPECT_EQ(page.pageoffset(), c.offset);
        ASSERT_EQ(page.leaderboard_size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(page.pagestartposition(), c.start);
            EXPECT_EQ(page.leaderboard(0).distance(), c.firstDistance);
            EXPECT_EQ(page.leaderboard(0).points(), 2500);
        }
    }
    EXPECT_EQ(ask("MessageType: 24" + who + "'fi'").leaderboardstandings().ShortDebugString(),
              R"(levelId: "desert" globalStanding: 50 localStanding: 5 friendsStanding: 2)");
    EXPECT_EQ(ask("MessageType: 8 LeaderboardFilter: 'global'").leaderboard().leaderboard(0).points(), 100'000);
}

TEST_F(GameService, CutsDivisionsAndFindsGhostsNearReferences)
{
    const std::string slow = store(sampleRun("slow", "track", 50));
    Replay crash = sampleRun("crash", "track", 2);
    crash.set_finishingstatus(2);
    store(crash);

    const DivisionStatus placed = ask("MessageType: 14 LevelId: 'track' ReferenceTime: 45").divisionstatus();
    EXPECT_EQ(placed.divisionnumber(), 2);
    EXPECT_THAT(timesOf(placed.leaderboarditems()), ElementsAre(50));
    const DivisionStatus top =
        ask("MessageType: 14 LevelId: 'track' ReferenceTime: 45 DivisionNumber: 1").divisionstatus();
    EXPECT_EQ(top.leaderboarditems(0).time(), 31);

    EXPECT_THAT(
        timesOf(
            ask("MessageType: 16 LevelId: 'track' ReferenceTimes: [33.2, 33.2] ReplayIds: '" + slow + "'").replays()),
        ElementsAre(50, 33, 34));
}

TEST_F(GameService, BoundsTheWorkAndTheStorageThatOneRequestCanAskFor)
{
    std::string references = "33";
    for (int more = 1; more < 64; ++more)
        references += ", 33";
    EXPECT_EQ(ask("MessageType: 16 LevelId: 'track' ReferenceTimes: [" + references + "]").responsecode(), 1);
    EXPECT_EQ(ask("MessageType: 16 LevelId: 'track' ReferenceTimes: [" + references + ", 33]").responsecode(), 2);

    for (int counter = 0; counter < 1000; ++counter)
        ASSERT_EQ(ask("MessageType: 3 Key: 'c" + std::to_string(counter) + "'").responsecode(), 1);
    EXPECT_EQ(ask("MessageType: 3 Key: 'one too many'").responsecode(), 2);
    EXPECT_EQ(ask("MessageType: 3 Key: 'c0'").responsecode(), 1);
}

// Whatever ids a peer invents, what the server keeps of one player stays within what the game's content allows.
TEST_F(GameService, KeepsOfAPlayerOnlyWhatTheGamesLevelsCupsAndTriesAllow)
{
    const auto rows = [this](const std::string& table) {
        server::Database database(files.data.path() / "server.sqlite");
        return database.integer("SELECT count(*) FROM " + table + " WHERE playerId = 'me'");
    };
    const std::string session =
        ask("MessageType: 9 TournamentId: 'hourly' participantInfo { playerId: 'me' playerName: 'Ada' }")
            .tournamentstatus()
            .sessionid();
    const std::string first = store(sampleRun("me", "track", 40));
    // Driven in another car, better than any try of the tournament.
    store(sampleRun("me", "track2", 10));
    for (int copy = 0; copy < 30; ++copy) {
        const std::string invented = "level" + std::to_string(copy);
        EXPECT_EQ(ask("MessageType: 2", sampleRun("me", invented, 30)).responsecode(), 2);
        EXPECT_EQ(
            ask("MessageType: 27 Challenge { vehicleStatus { vehicleId: 'jeep' } }", sampleRun("me", invented, 30))
                .responsecode(),
            2);
        EXPECT_EQ(ask("MessageType: 7 LeaderboardItems { playerId: 'me' levelId: '" + invented + "' points: 3 }")
                      .responsecode(),
                  2);
        EXPECT_EQ(ask("MessageType: 30 Cups { cupId: 'cup" + std::to_string(copy) + "' replayIds: '" + first + "' }")
                      .responsecode(),
                  2);
        // Every other try is worse than the one before it and could never be the entry.
        Replay tried = sampleRun("me", "track2", copy % 2 ? 60.0f : 50.0f - static_cast<float>(copy));
        tried.set_sessionid(session);
        store(tried);
    }
    EXPECT_EQ(ask("MessageType: 2", sampleRun("me", "", 30)).responsecode(), 2);
    EXPECT_EQ(ask("MessageType: 7 LeaderboardItems { playerId: 'me' levelId: 'desert' points: 3 }").responsecode(), 1);
    EXPECT_EQ(rows("dailyPoints"), 1);
    EXPECT_EQ(rows("cups"), 0);
    // A run on each level outside the tournament, and the latest twelve of the tries that bettered all before them.
    EXPECT_EQ(rows("runs"), 2 + 12);
    server::Database database(files.data.path() / "server.sqlite");
    EXPECT_EQ(database.integer("SELECT min(score) FROM runs WHERE sessionId = ?1", session), 22);
    EXPECT_EQ(database.integer("SELECT max(score) FROM runs WHERE sessionId = ?1", session), 44);
    // Copies of the entry are kept no more than other runs that do not better it; better tries after the session's end
    // cannot be its entry, and do not push out the one that is.
    for (int copy = 0; copy < 3; ++copy) {
        Replay again = sampleRun("me", "track2", 22);
        again.set_sessionid(session);
        store(again);
    }
    now += 7200;
    for (int late = 0; late < 13; ++late) {
        Replay tried = sampleRun("me", "track2", 21.5f - 0.5f * static_cast<float>(late));
        tried.set_sessionid(session);
        store(tried);
    }
    EXPECT_EQ(database.integer("SELECT count(*) FROM runs WHERE sessionId = ?1 AND score = 22", session), 1);
    EXPECT_EQ(rows("bests"), 3) << "two levels and the points board";
    EXPECT_EQ(server::Database(files.data.path() / "server.sqlite")
                  .integer("SELECT count(*) FROM challenges WHERE NOT stock"),
              0);
}

// A player who shares run after run keeps the latest thousand challenges, and of large runs as many as 64 MiB hold,
// with their attempts; other players' challenges stay.
TEST_F(GameService, KeepsOfEachChallengerOnlyTheLatestChallenges)
{
    const auto challenge = [this](const std::string& player, std::size_t frameBytes = 0) {
        Replay run = sampleRun(player, "track", 30);
        run.set_zippedframedata(std::string(frameBytes, 'x'));
        KRMessage request;
        request.set_messagetype(27);
        *request.mutable_challenge()->mutable_challengerreplay() = run;
        request.mutable_challenge()->mutable_vehiclestatus()->set_vehicleid("jeep");
        return service->answer(request, session).challengeid();
    };
    const auto kept = [this](const std::vector<std::string>& ids) {
        std::string asked = "MessageType: 29 PlayerId: 'b'";
        for (const std::string& id : ids)
            asked += " ChallengeIds: '" + id + "'";
        return ask(asked).challenges_size();
    };
    const auto rows = [this](const std::string& sql) {
        return server::Database(files.data.path() / "server.sqlite").integer(sql);
    };
    const std::string other = challenge("you");
    std::vector<std::string> mine{challenge("me")};
    {
        // Copies of the first, as if made one by one, but without waiting for the disk a thousand times.
        server::Database database(files.data.path() / "server.sqlite");
        database.transaction([&] {
            while (mine.size() < 1000) {
                mine.push_back(mine.front() + "-" + std::to_string(mine.size()));
                database.run("INSERT INTO challenges SELECT ?2, stock, challenge FROM challenges WHERE id = ?1",
                             mine.front(), mine.back());
                database.run("INSERT INTO challengers (challengeId, playerId) VALUES (?1, 'me')", mine.back());
            }
        });
    }
    ask("MessageType: 28 ChallengeId: '" + mine[1] + "'", sampleRun("b", "track", 35));
    ask("MessageType: 28 ChallengeId: '" + mine[3] + "'", sampleRun("b", "track", 35));
    EXPECT_EQ(rows("SELECT count(*) FROM attempts"), 2);
    for (int made = 0; made < 4; ++made)
        mine.push_back(challenge("me"));
    EXPECT_EQ(kept({mine.begin(), mine.begin() + 4}), 0);
    EXPECT_EQ(kept({mine.end() - 100, mine.end()}), 100);
    EXPECT_EQ(kept({other}), 1);
    EXPECT_EQ(rows("SELECT count(*) FROM challenges WHERE NOT stock"), 1001);
    EXPECT_EQ(rows("SELECT count(*) FROM attempts"), 0);

    // Eight runs of 8 MiB and the latest small one hold no more than 64 MiB.
    for (int made = 0; made < 8; ++made)
        challenge("me", 8u << 20);
    challenge("me");
    EXPECT_EQ(rows("SELECT count(*) FROM challengers WHERE playerId = 'me'"), 8);
    EXPECT_LE(rows("SELECT sum(length(challenge)) FROM challenges WHERE NOT stock"), (64 << 20) + 4096);
    EXPECT_EQ(kept({other}), 1);
}

TEST_F(GameService, TalliesAChallengeForEachPlayer)
{
    const std::string id =
        ask("MessageType: 27 Challenge { vehicleStatus { vehicleId: 'jeep' } }", sampleRun("host", "track", 30))
            .challengeid();
    for (const Replay& attempt :
         {sampleRun("a", "track", 35), sampleRun("b", "track", 36), sampleRun("a", "track", 29)})
        ask("MessageType: 28 ChallengeId: '" + id + "'", attempt);
    restart();

    const KRMessage reply = ask("MessageType: 29 PlayerId: 'b' ChallengeIds: ['unknown', '" + id + "']");
    ASSERT_EQ(reply.challenges_size(), 1);
    const Challenge& challenge = reply.challenges(0);
    EXPECT_THAT((std::vector{challenge.totalwins(), challenge.totallosses(), challenge.totaltries()}),
                ElementsAre(1, 1, 3));
    EXPECT_EQ(challenge.yourbest().time(), 36);
    EXPECT_TRUE(challenge.challengerreplay().has_zippedframedata());
    EXPECT_FALSE(ask("MessageType: 29 PlayerId: 'c' ChallengeIds: '" + id + "'").challenges(0).has_yourbest());
    const KRMessage featured = ask("MessageType: 29");
    ASSERT_EQ(featured.challenges_size(), 2);
    // Raced in the challenger's car, which needs all its upgrades listed, or it would have no engine.
    for (const Challenge& offered : featured.challenges()) {
        EXPECT_THAT(offered.vehiclestatus().upgrades(), ElementsAre(Property(&UpgradeStatus::upgradeid, "jeep_engine"),
                                                                    Property(&UpgradeStatus::upgradeid, "jeep_tires")));
    }
}

TEST_F(GameService, RunsATournamentByTheCalendar)
{
    const TournamentStatus open = ask("MessageType: 12").availabletournaments(0);
    EXPECT_FALSE(open.has_sessionid());
    EXPECT_EQ(open.endtimestamp(), now + 3600);

    const TournamentStatus joined =
        ask("MessageType: 9 TournamentId: 'hourly' participantInfo { playerId: 'me' playerName: 'Ada' }")
            .tournamentstatus();
    EXPECT_EQ(joined.participants_size(), 8);
    EXPECT_EQ(joined.raceresults_size(), 14);
    const std::string inSession = " PlayerId: 'me' SessionId: '" + joined.sessionid() + "'";
    EXPECT_EQ(ask("MessageType: 6 LevelId: 'track'" + inSession).replays_size(), 3);

    store(sampleRun("me", "track", 10));
    for (const float seconds : {33.5f, 37.0f, 20.0f}) {
        Replay run = sampleRun("me", "track", seconds);
        run.set_sessionid(joined.sessionid());
        store(run);
        now += 1801; // the last run comes too late
    }
    restart();
    const TournamentStatus ended = ask("MessageType: 10" + inSession).tournamentstatus();
    EXPECT_EQ(ended.endtimestamp(), open.endtimestamp());
    ASSERT_EQ(ended.raceresults_size(), 15);
    EXPECT_THAT(timesOf(ended.raceresults()), testing::Contains(33.5f));
    EXPECT_EQ(ask("MessageType: 12").availabletournaments(0).endtimestamp(), open.endtimestamp() + 7200);
}

// However many players a peer invents, a session holds a hundred, and those after them race in sessions beside it.
TEST_F(GameService, SeatsTheEntrantsOfATournamentInSessionsOfAHundred)
{
    const auto enter = [this](const std::string& player) {
        return ask("MessageType: 9 TournamentId: 'hourly' participantInfo { playerId: '" + player +
                   "' playerName: 'Ada' }");
    };
    const std::string first = enter("p0").tournamentstatus().sessionid();
    for (int player = 1; player < 93; ++player)
        EXPECT_EQ(enter("p" + std::to_string(player)).tournamentstatus().sessionid(), first);
    const TournamentStatus beside = enter("late").tournamentstatus();
    EXPECT_NE(beside.sessionid(), first);
    EXPECT_EQ(beside.participants_size(), 8);
    EXPECT_EQ(beside.endtimestamp(), ask("MessageType: 10 SessionId: '" + first + "'").tournamentstatus().endtimestamp());
    const TournamentStatus again = enter("p5").tournamentstatus();
    EXPECT_EQ(again.sessionid(), first);
    EXPECT_EQ(again.participants_size(), 100);
    EXPECT_EQ(enter("late").tournamentstatus().sessionid(), beside.sessionid());

    // With a hundred full sessions, a newcomer is turned away and those who entered are still let in.
    {
        server::Database database(files.data.path() / "server.sqlite");
        database.transaction([&] {
            for (int number = 2; number <= 100; ++number)
                database.run("REPLACE INTO sessions SELECT ?2, status FROM sessions WHERE id = ?1", first,
                             first + "/" + std::to_string(number));
        });
    }
    EXPECT_EQ(enter("newcomer").responsecode(), 2);
    EXPECT_EQ(enter("p7").tournamentstatus().sessionid(), first);
}

TEST(ServerOptions, TakeTheFlagFromTheLocale)
{
    EXPECT_EQ(server::flagOfLocale("sv_FI.UTF-8"), "fi");
    for (const char* locale : {"C.UTF-8", "", "en", "en_X", static_cast<const char*>(nullptr)})
        EXPECT_EQ(server::flagOfLocale(locale), "default");
}

} // namespace
