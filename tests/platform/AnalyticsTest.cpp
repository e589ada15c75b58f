/*
 * Checks which events reach the host and with what values, and how the file of collected events is
 * given a new header and uploaded. Events end as trackEvent calls on the recording host. Uploads
 * go over a real connection to a loopback endpoint, so that test needs real waiting besides its
 * frames, and sendTo() has to name the endpoint before a file is sent.
 */
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "platform/Lumentrack.h"
#include "tests/support/CareerTest.h"
#include "tests/support/LoopbackEndpoint.h"

#include <chrono>
#include <filesystem>
#include <thread>

using namespace testing;

namespace {

class Analytics : public CareerTest {
protected:
    Lumentrack& analytics = *Lumentrack::getInstance();

    // The upload goes to the endpoint in real time; its answer arrives with a frame.
    void awaitLog(std::string_view text)
    {
        // 2000 rounds of 5 ms allow about ten seconds, and the loop ends as soon as the text is
        // logged.
        for (int tries = 0; tries < 2000 && !logged(text); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            runFrames();
        }
        ASSERT_TRUE(logged(text));
    }

    static std::string requestTo(LoopbackEndpoint& endpoint)
    {
        // The limit turns a request that never comes into a readable mismatch instead of a hang.
        if (endpoint.request.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            return "nothing came";
        return endpoint.request.get();
    }

    // The address is a setting, so a new endpoint within a test needs its own call.
    static void sendTo(const LoopbackEndpoint& endpoint)
    {
        engine::settings().setString("analytics_csv_url", endpoint.url);
    }
};

} // namespace

TEST_F(Analytics, AnEventCarriesItsValuesAndThePlayersState)
{
    player().addCoins(70);
    player().useCoins(20);
    player().setWcRank(1.5f);
    // 70 coins earned less 20 spent leave 50. With 10 counted as there at the start, session_coins
    // is 40, while total_coins stays at the 70 earned.
    application->sessionStartCoins = 10;
    application->getSessionTime();
    passTime(90);
    // Nothing flushes here: the event goes out when the returned object is dropped at the end of
    // the statement. Its own "coins" of 999 gives way to the player's 50.
    analytics.logEvent("sample")->set("text", "abc").set("quoted", "\"abc\"").set("share", 1 / 3.0f).set("coins", 999);

    const std::string gems = std::to_string(player().getDiamonds());
    const HostParameters expected = {
        {"text", "abc"},         {"quoted", "\"abc\""},  {"share", "0.333333"},    {"wc_rank", "1.5"},
        {"total_time", "90"},    {"session_time", "90"}, {"total_play_time", "0"}, {"coins", "50"},
        {"session_coins", "40"}, {"total_coins", "70"},  {"gems", gems},           {"session_gems", gems},
        {"total_gems", gems},
    };
    EXPECT_THAT(tracked("sample"), ElementsAre(expected));
}

TEST_F(Analytics, AnEventIsSentOnceAndNeedsNoCareer)
{
    // Without the application there is no player state to add, so the event arrives with no
    // parameters at all.
    application.reset();
    auto event = analytics.logEvent("early");
    EXPECT_THAT(tracked("early"), IsEmpty());
    event->flush();
    // Dropping the event after the flush must not send it again; a second one would break the
    // match below.
    event.reset();
    EXPECT_THAT(tracked("early"), ElementsAre(HostParameters{}));
}

TEST_F(Analytics, TheStartIsNotSentButCountsTheTime)
{
    passTime(30);
    analytics.start();
    EXPECT_THAT(tracked("game_started"), IsEmpty());
    // The 30 seconds before start() are added to the career's total time even though the start
    // itself is not tracked.
    EXPECT_EQ(career().totaltime(), 30);
    EXPECT_EQ(host.getCalls("startAnalytics").at(0).argument<std::string>(0), player().getPlayerId());
}

TEST_F(Analytics, LowPrioritiesAreDroppedAndDoNotPutOffTheKeepAlive)
{
    // At level 2 an event of priority 1 is dropped and one of priority 2 is sent. An event that is
    // not listed is dropped too.
    writeAsset("json/analytics.json",
               R"({"priorityLevel": 2, "eventPriorities": {"low": 1, "high": 2, "keep_alive": 2}})");
    analytics.start();
    analytics.logEvent("high");
    runFor(200);
    analytics.logEvent("low");
    analytics.logEvent("unlisted");
    // 299 seconds after "high" nothing more has gone out, and at 301 the keep-alive has. Its time
    // therefore runs from "high", not from the events dropped at 200.
    runFor(99);
    EXPECT_THAT(host.getCalls("trackEvent"), SizeIs(1));
    runFor(2);
    EXPECT_THAT(tracked("keep_alive"), SizeIs(1));
    // This reaches 906 seconds, past two more keep-alives near 600 and 900, which makes three.
    runFor(605);
    EXPECT_THAT(tracked("keep_alive"), SizeIs(3)) << "each one starts the timer again";
}

TEST_F(Analytics, RewritingTheCsvHeaderKeepsTheRows)
{
    // The old header names "extra" twice. In the new one it follows the known columns once, and
    // the row "1,2" stays as it was.
    engine::writeFileAtomically(Lumentrack::getDataFileName(), "extra,extra\n1,2\n");
    analytics.initializeFile();
    analytics.writeHeaders();
    EXPECT_THAT(*engine::readFile(Lumentrack::getDataFileName()),
                AllOf(StartsWith("player_id,time,"), EndsWith(",event_name,extra\n1,2\n")));
}

TEST_F(Analytics, TheEventFileIsPostedOnceAndRemovedOnlyWhenTaken)
{
    const std::string refused = Lumentrack::getDataFileName();
    const std::string taken = engine::files().getWritablePath() + "earlier.csv";
    engine::writeFileAtomically(refused, "player_id,time\nanna,5\n");
    engine::writeFileAtomically(taken, "player_id,time\nbert,6\n");
    analytics.sendFileContents(refused); // without an address nothing goes, and the file may go later

    {
        LoopbackEndpoint endpoint("500 Internal Server Error");
        sendTo(endpoint);
        analytics.sendFileContents(refused);
        // The file is asked for again before the first answer has been handled.
        analytics.sendFileContents(refused);
        const std::string request = requestTo(endpoint);
        EXPECT_THAT(request, StartsWith("POST / "));
        EXPECT_THAT(request, HasSubstr("\r\nContent-Type: text/csv; charset=utf-8\r\n"));
        EXPECT_EQ(LoopbackEndpoint::bodyOf(request), "player_id,time\nanna,5\n");
        awaitLog("Response: 500");
    }
    EXPECT_TRUE(std::filesystem::exists(refused));

    LoopbackEndpoint endpoint("200 OK");
    sendTo(endpoint);
    analytics.sendFileContents(refused); // a refused file is not offered again
    analytics.sendFileContents(taken);
    // The first request at this endpoint already holds the other file, so the refused one was held
    // back.
    EXPECT_EQ(LoopbackEndpoint::bodyOf(requestTo(endpoint)), "player_id,time\nbert,6\n");
    // The file is removed only once the answer is handled, so the disk is checked after this wait.
    awaitLog("Analytics sent OK, removing local .csv");
    EXPECT_FALSE(std::filesystem::exists(taken));
    EXPECT_TRUE(std::filesystem::exists(refused));
}
