#include "engine/io/Settings.h"
#include "tests/ui/PopupTest.h"
#include "ui/menus/feedback/FeedbackReport.h"

#include <nlohmann/json.hpp>

#include <future>
#include <netinet/in.h>
#include <unistd.h>

namespace {

// Answers one request on loopback with that status.
class Endpoint {
public:
    explicit Endpoint(const std::string& status)
    {
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        listen(listener, 1);
        engine::settings().setString("feedback_host", "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
        request = std::async(std::launch::async, [this, status] { return serve(status); });
    }
    ~Endpoint()
    {
        shutdown(listener, SHUT_RDWR);
        request = {};
        close(listener);
    }

    std::future<std::string> request;

private:
    std::string serve(const std::string& status) const
    {
        const int client = accept(listener, nullptr, nullptr);
        std::string received;
        for (char byte = 0; !received.ends_with("\"}") && read(client, &byte, 1) == 1;)
            received += byte;
        const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\n\r\n";
        send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(client);
        return received;
    }

    int listener = socket(AF_INET, SOCK_STREAM, 0);
};

std::size_t statedLength(const std::string& body)
{
    return static_cast<unsigned char>(body[0]) + 256u * static_cast<unsigned char>(body[1]);
}

class Feedback : public PopupTest {
protected:
    // The reply takes real time, of which each frame gives it a little.
    std::string awaitMessage()
    {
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
        const std::string sent = nlohmann::json::parse(body.substr(2, length - 2))["feedback"];
        EXPECT_TRUE(report.feedback.starts_with(sent)) << piece;
    }
}

TEST_F(Feedback, ArrivesWellFormedAndIsThankedFor)
{
    Endpoint endpoint("200 OK");
    player().setPlayerName("Ada");
    play("open feedback\ntap sendFeedback\ntap feedbackTextField\ntype Jum\nkey p\ntype p \"higher\" please\ntap isBug\ntap sendFeedback");
    ASSERT_EQ(awaitMessage(), "Thank you for your feedback!");

    const std::string request = endpoint.request.get();
    EXPECT_THAT(request, testing::StartsWith("POST /_add "));
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    EXPECT_EQ(statedLength(body), body.size());
    EXPECT_THAT(body, testing::HasSubstr(R"("user":"Ada","user_id":")" + player().getPlayerId()));
    EXPECT_THAT(body, testing::EndsWith(R"json("level":"Menu","bug":"True","feedback":"Jump \"higher\" please","app":"0.45.0 (27/49)"})json"));
}

TEST_F(Feedback, ADeclinedRatingLeadsToTheFormAndARefusalIsNotThankedFor)
{
    Endpoint endpoint("500 Internal Server Error");
    play("open rate\ntap noButton\ntap yesButton\nwait 1");
    EXPECT_FALSE(findVisibleNode("isBug"));
    play("tap feedbackTextField\ntap sendFeedback");
    EXPECT_EQ(awaitMessage(), "Sending feedback failed.");
}
