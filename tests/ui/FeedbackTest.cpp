/*
 * Plays the feedback form against a local endpoint and takes the sent request apart. A request
 * body is a two-byte length, a JSON object, and then the screenshot's bytes if there is one. An
 * Endpoint redirects the game's feedback host, the form is driven by a script, and awaitMessage()
 * returns what the player is told. The last test sends from a running race and follows the pause
 * that lasts as long as the form.
 */
#include "engine/io/Settings.h"
#include "engine/scene/SceneStack.h"
#include "engine/ui/Widget.h"
#include "race/GameContentLayer.h"
#include "race/GameScene.h"
#include "tests/support/LoopbackEndpoint.h"
#include "tests/ui/PopupTest.h"
#include "ui/menus/feedback/BetaOverlay.h"
#include "ui/menus/feedback/FeedbackReport.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

namespace {

constexpr int kAboveTheRace = 200;

// Where the game sends its feedback, for as long as it lives.
class Endpoint : public LoopbackEndpoint {
public:
    explicit Endpoint(const std::string& status) : LoopbackEndpoint(status)
    {
        // The base class is constructed first, so url is ready here. A test creates its endpoint
        // before the form sends anything.
        engine::settings().setString("feedback_host", url);
    }
};

// The length counts its own two bytes, low byte first: 0xFF 0x03 gives 255 + 256 * 3 = 1023.
// Without the casts, bytes above 127 would count as negative where char is signed.
std::size_t statedLength(const std::string& body)
{
    return static_cast<unsigned char>(body[0]) + 256u * static_cast<unsigned char>(body[1]);
}

class Feedback : public PopupTest {
protected:
    // The reply takes real time, of which each frame gives it a little.
    std::string awaitMessage()
    {
        // The comma drops what usleep returns, so the node alone decides when to stop; 5000
        // microseconds make 5 ms a poll.
        runUntil([] { return usleep(5000), findVisibleNode("message") != nullptr; });
        return textOf("message");
    }
};

} // namespace

TEST(FeedbackReport, StaysAWholeObjectHoweverLongTheText)
{
    for (const std::string piece : {"a", "\"", "ä", "\U0001F697", "\n", "\x01"}) {
        FeedbackReport report;
        report.screenshot = "PNG";
        while (report.feedback.size() < 3000)
            report.feedback += piece;
        const std::string body = report.toRequestBody();
        const std::size_t length = statedLength(body);
        EXPECT_THAT(length, testing::AllOf(testing::Le(1023u), testing::Gt(1017u)));
        EXPECT_EQ(body.substr(length), "PNG");
        // parse() throws if the cut has split an escape or a UTF-8 sequence, or lost the closing
        // brace.
        const std::string sent = nlohmann::json::parse(body.substr(2, length - 2))["feedback"];
        EXPECT_TRUE(report.feedback.starts_with(sent)) << piece;
    }
}

TEST_F(Feedback, ArrivesWellFormedAndIsThankedFor)
{
    Endpoint endpoint("200 OK");
    player().setPlayerName("Ada");
    // The first send comes while the text is empty, and the form has to stay open for the steps
    // after it. The "key p" step adds no text, or the message would read "Jumpp".
    play("open feedback\ntap sendFeedback\ntap feedbackTextField\ntype Jum\nkey p\ntype p \"higher\" please\ntap "
         "isBug\ntap sendFeedback");
    ASSERT_EQ(awaitMessage(), "Thank you for your feedback!");

    const std::string request = endpoint.request.get();
    EXPECT_THAT(request, testing::StartsWith("POST /_add "));
    const std::string body = LoopbackEndpoint::bodyOf(request);
    // Without a screenshot the stated length covers the whole body.
    EXPECT_EQ(statedLength(body), body.size());
    EXPECT_THAT(body, testing::HasSubstr(R"("user":"Ada","user_id":")" + player().getPlayerId()));
    EXPECT_THAT(
        body,
        testing::EndsWith(
            R"json("level":"Menu","bug":"True","feedback":"Jump \"higher\" please","app":"0.45.0 (27/49)"})json"));
}

TEST_F(Feedback, ADeclinedRatingLeadsToTheFormAndARefusalIsNotThankedFor)
{
    Endpoint endpoint("500 Internal Server Error");
    play("open rate\ntap noButton\ntap yesButton\nwait 1");
    // Reached through the rating, the form has no box for marking a bug.
    EXPECT_FALSE(findVisibleNode("isBug"));
    play("tap feedbackTextField\ntap sendFeedback");
    EXPECT_EQ(awaitMessage(), "Sending feedback failed.");
}

// Nothing in the game opens the overlay: it stands ready for test builds.
TEST_F(Feedback, TheBetaButtonSendsARaceWithItsPictureAndPausesItMeanwhile)
{
    Endpoint endpoint("200 OK");
    play("open race_distance");
    // The cast to a reference throws if another scene is running, so race is not null through a
    // wrong scene.
    GameContentLayer* race = dynamic_cast<GameScene&>(*engine::scenes().getRunningScene()).getGameContentLayer();
    BetaOverlay* overlay = BetaOverlay::create(race);
    overlay->setName("beta_overlay");
    engine::scenes().getRunningScene()->addChild(overlay, kAboveTheRace);
    play("tap beta_overlay/feedback\nwait 0.5");
    EXPECT_TRUE(race->isRacePaused());
    EXPECT_FALSE(dynamic_cast<engine::Widget&>(requireVisibleNode("beta_overlay/feedback")).isEnabled());

    play("tap feedbackTextField\ntype Bumpy\ntap sendFeedback");
    ASSERT_EQ(awaitMessage(), "Thank you for your feedback!");
    const std::string body = LoopbackEndpoint::bodyOf(endpoint.request.get());
    EXPECT_THAT(body.substr(0, statedLength(body)), testing::Not(testing::HasSubstr(R"("level":"Menu")")));
    // The picture starts at the very byte where the stated length ends, with the first bytes of
    // the PNG signature.
    EXPECT_THAT(body.substr(statedLength(body)), testing::StartsWith("\x89PNG"));
    // The pause and the disabled button are both undone by the time the thanks are shown.
    EXPECT_FALSE(race->isRacePaused());
    EXPECT_TRUE(dynamic_cast<engine::Widget&>(requireVisibleNode("beta_overlay/feedback")).isEnabled());
}
