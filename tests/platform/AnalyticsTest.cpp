#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "platform/Lumentrack.h"
#include "tests/support/CareerTest.h"

using namespace testing;

namespace {

class Analytics : public CareerTest {
protected:
    Lumentrack& analytics = *Lumentrack::getInstance();
};

} // namespace

TEST_F(Analytics, AnEventCarriesItsValuesAndThePlayersState)
{
    player().addCoins(70);
    player().useCoins(20);
    player().setWcRank(1.5f);
    application->sessionStartCoins = 10;
    application->getSessionTime();
    passTime(90);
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
    application.reset();
    auto event = analytics.logEvent("early");
    EXPECT_THAT(tracked("early"), IsEmpty());
    event->flush();
    event.reset();
    EXPECT_THAT(tracked("early"), ElementsAre(HostParameters{}));
}

TEST_F(Analytics, TheStartIsNotSentButCountsTheTime)
{
    passTime(30);
    analytics.start();
    EXPECT_THAT(tracked("game_started"), IsEmpty());
    EXPECT_EQ(career().totaltime(), 30);
    EXPECT_EQ(host.getCalls("startAnalytics").at(0).argument<std::string>(0), player().getPlayerId());
}

TEST_F(Analytics, LowPrioritiesAreDroppedAndDoNotPutOffTheKeepAlive)
{
    writeAsset("json/analytics.json",
               R"({"priorityLevel": 2, "eventPriorities": {"low": 1, "high": 2, "keep_alive": 2}})");
    analytics.start();
    analytics.logEvent("high");
    runFor(200);
    analytics.logEvent("low");
    analytics.logEvent("unlisted");
    runFor(99);
    EXPECT_THAT(host.getCalls("trackEvent"), SizeIs(1));
    runFor(2);
    EXPECT_THAT(tracked("keep_alive"), SizeIs(1));
    runFor(605);
    EXPECT_THAT(tracked("keep_alive"), SizeIs(3)) << "each one starts the timer again";
}

TEST_F(Analytics, RewritingTheCsvHeaderKeepsTheRows)
{
    engine::writeFileAtomically(Lumentrack::getDataFileName(), "extra,extra\n1,2\n");
    analytics.initializeFile();
    analytics.writeHeaders();
    EXPECT_THAT(*engine::readFile(Lumentrack::getDataFileName()),
                AllOf(StartsWith("player_id,time,"), EndsWith(",event_name,extra\n1,2\n")));
}
