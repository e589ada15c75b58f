/*
 * Tests the game's server connection, from raw bytes up to stored careers. In some tests Peer
 * plays the server by hand, so the test decides when a handshake, an answer or a hang-up comes; in
 * others a LocalServer answers. The fixture notes the client's events and request results in one
 * list, so their order can be compared exactly. Results that the client posts reach that list only
 * when the test runs the scheduler's tasks, which is what next() does.
 */
#include "engine/protobuf/FrameStream.h"
#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/scene/Scheduler.h"
#include "server/LocalServer.h"
#include "tests/support/OnlineHarness.h"
#include "tests/support/SampleRuns.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

// The port and the address go in network byte order. Port 0 lets the system choose a free one.
sockaddr_in loopback(int port)
{
    return {AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
}

// A server that the test plays by hand.
class Peer {
public:
    Peer()
    {
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        // From here on the system completes connections by itself, so a client can connect before
        // the test calls accept().
        listen(listener, 4);
        // Reads back the port that the system chose, which the client needs to find this peer.
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        GameServer::overrideServer("127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    }

    ~Peer()
    {
        hangUp();
        close(listener);
    }

    // Returns the handshake.
    KRMessage accept()
    {
        // Only one connection is held at a time. The call below then blocks until the client has
        // connected.
        hangUp();
        fd = ::accept(listener, nullptr, nullptr);
        // Each connection needs a fresh stream, because the scrambling depends on the position
        // within it.
        stream.emplace(fd);
        return receive();
    }

    // The handshake is message 1 on every connection, so the first request after it is number 2.
    void welcome(std::int64_t session = 0)
    {
        KRMessage reply;
        reply.set_session(session);
        reply.set_handshakeresponse(kHandshakeAccepted);
        answer(1, reply);
    }

    // Response code 1 marks success and shows up as status 1 in the notes.
    void answer(int number, KRMessage reply = {})
    {
        reply.set_messagenumber(number);
        reply.set_responsecode(1);
        stream->send(reply);
    }

    // Empty once the client has closed.
    KRMessage receive()
    {
        KRMessage message;
        return stream->receive(message) ? message : KRMessage();
    }

    // A closed connection also counts as readable, so this is true only if the client is both
    // silent and still connected after 50 ms.
    bool hearsNothing() const
    {
        pollfd readable{fd, POLLIN, 0};
        return poll(&readable, 1, 50) == 0;
    }

    void hangUp()
    {
        // The descriptor is forgotten as it is closed. A second hangUp() could otherwise close a
        // new one that was given the same number.
        if (fd >= 0)
            close(std::exchange(fd, -1));
    }

    int fd = -1;

private:
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    std::optional<FrameStream> stream;
};

class Connection : public testing::Test {
protected:
    Connection()
    {
        client->onConnected.addHandler([this] { seen.push_back("connected"); });
        client->onDisconnected.addHandler([this] { seen.push_back("disconnected"); });
        client->onConnectFailed.addHandler([this] { seen.push_back("connect failed"); });
        client->onHandshake.addHandler(
            [this](int response, auto) { seen.push_back("handshake " + std::to_string(response)); });
    }

    // Its result is noted as the label and the status.
    int ask(const std::string& label)
    {
        // The label doubles as the player id, so the peer can tell requests apart too. Returns the
        // request's number, or -1 if the client has lost its connection.
        return client->requestGameStatus(label, [this, label](auto, int, RequestStatus status) {
            seen.push_back(label + " " + std::to_string(static_cast<int>(status)));
        });
    }

    // The next so many events and results, and any that come with them.
    std::vector<std::string> next(std::size_t count)
    {
        // Waits for the count, then also runs what is already posted, so a surplus event spoils
        // the comparison. With a count of 0 it does not wait at all.
        runTasksUntil([&] { return seen.size() >= count; });
        engine::scheduler().runPostedTasks();
        return std::exchange(seen, {});
    }

    void establish()
    {
        client->connect(nullptr);
        peer.accept();
        peer.welcome();
        ASSERT_THAT(next(2), ElementsAre("connected", "handshake 3"));
    }

    Peer peer;
    std::vector<std::string> seen;
    // Declared last and so destroyed first, while the list its handlers write to still exists. It
    // is optional so that a test can destroy it early. The 400 ms are how long it keeps its
    // connection in the background, and the 500 ms sleeps below are meant to outlast them.
    std::optional<GameServer> client{std::in_place, 400ms};
};

TEST_F(Connection, HoldsRequestsInOrderUntilTheHandshakeGivesASession)
{
    ask("too early");
    client->connect([this] { seen.push_back("callback"); });
    // The handshake has taken number 1.
    EXPECT_EQ(ask("a"), 2);
    EXPECT_EQ(ask("b"), 3);
    EXPECT_EQ(peer.accept().ShortDebugString(),
              R"(MessageType: 0 MessageNumber: 1 Version: 27 Platform: "androidarm7")");
    EXPECT_THAT(next(3), ElementsAre("too early 0", "callback", "connected"));
    // Connected is not enough: both requests stay queued until the handshake is answered.
    EXPECT_TRUE(peer.hearsNothing());

    peer.welcome(77);
    EXPECT_EQ(peer.receive().ShortDebugString(), R"(MessageType: 40 MessageNumber: 2 Session: 77 PlayerId: "a")");
    EXPECT_EQ(peer.receive().playerid(), "b");
    EXPECT_TRUE(client->isBusy());
    // 99 belongs to no request, and the second 3 repeats an answer already given. Both are
    // ignored, and results come in the order of the answers, b before a.
    for (const int number : {99, 3, 3, 2})
        peer.answer(number);
    EXPECT_THAT(next(3), ElementsAre("handshake 3", "b 1", "a 1"));
    EXPECT_TRUE(runTasksUntil([this] { return !client->isBusy(); }));
}

TEST_F(Connection, FailsEachPendingRequestOnceHoweverItIsLost)
{
    const std::function<void()> losses[] = {
        [this] { peer.hangUp(); },
        [this] {
            send(peer.fd, "cut", 3, 0);
            peer.hangUp();
        },
        [this] {
            // The peer does not hang up here, so the client itself must give up on a length of
            // 4,294,967,295.
            std::string absurdLength = "\xff\xff\xff\xff";
            scramble(absurdLength, 13); // the handshake's reply came before
            send(peer.fd, absurdLength.data(), 4, 0);
        },
    };
    for (const auto& lose : losses) {
        establish();
        ask("a");
        ask("b");
        lose();
        EXPECT_THAT(next(3), ElementsAre("disconnected", "a 0", "b 0"));
        EXPECT_FALSE(client->connected);
        EXPECT_EQ(ask("offline"), -1);
        // Without a connection, the failure is reported before the call returns, so no tasks have
        // to run.
        EXPECT_THAT(std::exchange(seen, {}), ElementsAre("offline 0"));
    }
}

TEST_F(Connection, AnOldRequestKeepsItsIdUntilItsFailureHasBeenDelivered)
{
    const int beforeConnecting = ask("made before the first connect");
    client->connect(nullptr);
    // The cancelled request must stay silent, yet the handshake that shares its number has to go
    // through.
    client->cancelRequest(beforeConnecting); // its number is the handshake's now
    peer.accept();
    peer.welcome();
    ASSERT_THAT(next(2), ElementsAre("connected", "handshake 3"));

    const int failing = ask("failing");
    const int cancelled = ask("cancelled");
    client->connect(nullptr);
    const int fresh = ask("new");
    // The two old failures are not delivered yet. If the new request reused one of their numbers,
    // the cancel below would hit the wrong one.
    EXPECT_THAT((std::vector{failing, cancelled}), testing::Not(testing::Contains(fresh)));
    client->cancelRequest(cancelled);
    peer.accept();
    peer.welcome();
    peer.answer(peer.receive().messagenumber());
    EXPECT_THAT(next(4), ElementsAre("failing 0", "connected", "handshake 3", "new 1"));
}

TEST_F(Connection, APostedResultReachesNeitherACancelledRequestNorADestroyedClient)
{
    establish();
    const int id = ask("cancelled");
    peer.answer(peer.receive().messagenumber());
    // Waits without running tasks, so the result is already posted but not delivered when the
    // cancel comes.
    while (client->isBusy())
        std::this_thread::yield();
    client->cancelRequest(id);
    EXPECT_THAT(next(0), ElementsAre());

    ask("orphan");
    // Reconnecting fails the orphan and posts that result, and the client is then destroyed before
    // it can be delivered.
    client->connect(nullptr);
    peer.accept();
    client.reset();
    EXPECT_THAT(next(0), ElementsAre());
}

TEST_F(Connection, ReportsAConnectThatFails)
{
    // The word none is accepted as an address although it has no port, and connecting to it fails,
    // as it does on a port where nobody listens.
    for (const char* address : {"none", "127.0.0.1:1"}) {
        ASSERT_TRUE(GameServer::overrideServer(address));
        client->connect(nullptr);
        ask("a");
        EXPECT_THAT(next(2), ElementsAre("connect failed", "a 0"));
    }
    // The highest valid port is 65535, and the whole text after the colon has to be a number.
    for (const char* address : {"", "host", ":1", "host:", "host:0", "host:65536", "host:1x"})
        EXPECT_FALSE(GameServer::overrideServer(address)) << address;
}

TEST_F(Connection, IsKeptThroughAShortStayInTheBackground)
{
    establish();
    client->sendAllAndStop();
    EXPECT_FALSE(client->connected);
    ask("meanwhile");
    EXPECT_EQ(peer.receive().playerid(), "meanwhile");

    client->connect(nullptr);
    // Coming back in time repeats the event at once, with no new connection or handshake.
    EXPECT_THAT(seen, ElementsAre("connected"));
    // Sleeps past the 400 ms to show that the return has called off the pending close.
    std::this_thread::sleep_for(500ms);
    // The numbering goes on from 2, whereas a new connection would have begun again.
    EXPECT_EQ(ask("later"), 3);
    EXPECT_EQ(peer.receive().playerid(), "later");
    EXPECT_TRUE(client->connected);
}

TEST_F(Connection, ClosesSilentlyAfterALongStayAndComesBack)
{
    establish();
    ask("a");
    client->sendAllAndStop();
    EXPECT_EQ(peer.receive().playerid(), "a");
    // An empty message means that the client closed the connection. The next line shows that it
    // did so without a disconnected event.
    EXPECT_FALSE(peer.receive().has_messagenumber());
    EXPECT_THAT(next(1), ElementsAre("a 0"));

    client->sendAllAndStop(); // with no connection, it must not haunt the next
    establish();
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(ask("b"), 2);
    EXPECT_EQ(peer.receive().playerid(), "b");
}

TEST_F(Connection, QuitsEvenIfThePeerNeverAnswersOrNeverReads)
{
    client->connect(nullptr);
    peer.accept();
    ask("unanswered handshake");
    client->sendAllAndStop();
    client->stop();
    EXPECT_THAT(next(1), ElementsAre("unanswered handshake 0"));

    establish();
    // Far more than the socket buffers hold. As the peer never reads, the send cannot finish, and
    // stop() has to return all the same.
    client->incrementKey(std::string(30'000'000, 'k')); // NOLINT(bugprone-string-constructor): oversized on purpose
    client->sendAllAndStop();
    client->stop();
    EXPECT_EQ(ask("stopped"), -1);
}

TEST_F(Connection, DeliversOnlyTheCareerStoreInTheBackground)
{
    establish();
    // Runs the task at once on the calling thread and returns true to say that it was taken.
    client->setBackgroundDelivery([](const GameServer::Task& task) { return task(), true; });
    std::atomic<bool> stored = false;
    ask("posted");
    client->storeGameStatus(std::make_shared<GameStatus>(), [&](auto, int, RequestStatus) { stored = true; });
    peer.answer(peer.receive().messagenumber());
    peer.answer(peer.receive().messagenumber());
    // Tasks do not run while this waits, so the flag can only have been set by the background
    // delivery.
    while (client->isBusy())
        std::this_thread::yield();
    EXPECT_TRUE(stored);
    EXPECT_THAT(seen, ElementsAre());
    EXPECT_THAT(next(1), ElementsAre("posted 1"));
}

TEST_F(Connection, AnOldClientIsToldSoAndDisconnected)
{
    const SampleServerFiles files;
    server::ServerOptions options = files.options();
    // One above the client's own version, so the server must turn it down.
    options.minVersion = kClientVersion + 1;
    server::LocalServer server(options);
    server.start();
    connectAndWait(*client, server.getAddress());
    EXPECT_THAT(next(3), ElementsAre("connected", "handshake 1", "disconnected"));
}

TEST_F(Connection, TheCareerStoredAtQuitSurvivesAServerRestartAmongBadClients)
{
    const SampleServerFiles files;
    server::LocalServer server(files.options());
    server.start();
    std::vector<int> badClients;
    // A client that says nothing, one that stops within the four bytes of the length, and one that
    // sends a frame of three ff bytes followed by a length of 7f000000. The sizes are given
    // because the bytes contain nulls.
    for (std::string bytes :
         {std::string(), std::string("\0\0\1", 3), std::string("\0\0\0\3\xff\xff\xff\x7f\0\0\0", 11)}) {
        const sockaddr_in address = loopback(server.getPort());
        const int fd = badClients.emplace_back(socket(AF_INET, SOCK_STREAM, 0));
        ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        scramble(bytes);
        send(fd, bytes.data(), bytes.size(), 0);
    }

    auto career = std::make_shared<GameStatus>();
    career->set_playerid("me");
    career->set_playername("Ada");
    connectAndWait(*client, server.getAddress());
    client->storeGameStatus(career, nullptr);
    // The order matters: the stored career must be sent before the client stops, and the server
    // restarted after that, so that the answer comes from what it kept on disk.
    client->sendAllAndStop();
    client->stop();
    server.stop();
    server.start();

    connectAndWait(*client, server.getAddress());
    // Cleared so that the wait below ends only with the server's answer.
    career = nullptr;
    client->requestGameStatus("me", [&](auto kept, int, RequestStatus) { career = kept; });
    ASSERT_TRUE(runTasksUntil([&] { return career != nullptr; }));
    EXPECT_EQ(career->playername(), "Ada");
    std::ranges::for_each(badClients, close);
}

// Its tournament race bests are never dropped, so after years of tournaments a career holds far more records than any
// other request.
TEST_F(Connection, ACareerOfYearsOfTournamentsIsSavedAndReadBackWhole)
{
    const SampleServerFiles files;
    server::LocalServer server(files.options());
    server.start();
    auto career = std::make_shared<GameStatus>();
    career->set_playerid("me");
    career->set_playername("Ada");
    constexpr int kRaces = 150'000;
    for (int race = 0; race < kRaces; ++race) {
        LeaderboardItemData& best = *career->add_tournamentracebests();
        // Four races share a session through the integer division: races 0 to 3 get 1767000000 and
        // race 4 gets 1767007200.
        best.set_sessionid("grand_tour@" + std::to_string(1'767'000'000 + race / 4 * 7200));
        best.set_levelid("fern_track" + std::to_string(race % 4 + 4));
        best.set_time(31.5f);
        best.set_distance(900);
        best.set_finishingstatus(0);
    }
    connectAndWait(*client, server.getAddress());
    std::optional<RequestStatus> stored;
    client->storeGameStatus(career, [&](auto, int, RequestStatus status) { stored = status; });
    ASSERT_TRUE(runTasksUntil([&] { return stored.has_value(); }));
    EXPECT_EQ(stored, RequestStatus::Ok);

    std::shared_ptr<GameStatus> kept;
    client->requestGameStatus("me", [&](auto status, int, RequestStatus) { kept = status; });
    ASSERT_TRUE(runTasksUntil([&] { return kept != nullptr; }));
    EXPECT_EQ(kept->tournamentracebests_size(), kRaces);
}

// The game stores its career after every connect and reconnects at once when it is dropped: a career beyond the
// bounds is answered as failed, on a connection that stays, instead of being sent again and again.
TEST_F(Connection, ACareerTooLargeToTakeFailsAndTheConnectionStays)
{
    const SampleServerFiles files;
    server::LocalServer server(files.options());
    server.start();
    connectAndWait(*client, server.getAddress());
    // Beyond the bytes, and beyond the count of records within the bytes.
    for (const auto& [races, levelId] : {std::pair(200'000, std::string(40, 'x')), std::pair(230'000, std::string())}) {
        // 200,000 ids of 40 characters make 8,000,000 bytes before any framing, while 230,000
        // empty records take only a few bytes each.
        auto career = std::make_shared<GameStatus>();
        career->set_playerid("me");
        career->set_playername("Ada");
        for (int race = 0; race < races; ++race)
            career->add_tournamentracebests()->set_levelid(levelId);
        std::optional<RequestStatus> stored;
        client->storeGameStatus(career, [&](auto, int, RequestStatus status) { stored = status; });
        ASSERT_TRUE(runTasksUntil([&] { return stored.has_value(); }));
        EXPECT_EQ(stored, RequestStatus::Failed) << races;
    }
    std::optional<RequestStatus> read;
    // A normal request afterwards shows that the connection still works.
    client->requestGameStatus("me", [&](auto, int, RequestStatus answer) { read = answer; });
    ASSERT_TRUE(runTasksUntil([&] { return read.has_value(); }));
    EXPECT_EQ(read, RequestStatus::Ok);
    EXPECT_THAT(seen, testing::Not(testing::Contains("disconnected")));
}

TEST_F(Connection, AReplyThatWouldMakeTheGameHoldTooMuchEndsTheConnection)
{
    establish();
    ask("ghosts");
    peer.receive();
    KRMessage swollen;
    // The loop runs up to and including the limit, so the reply holds one message too many. Empty
    // entries are tiny on the wire, but each becomes a whole object in memory.
    for (std::size_t ghost = 0; ghost <= kMostCareerMessages; ++ghost)
        swollen.add_replays();
    peer.answer(2, swollen);
    EXPECT_THAT(next(2), ElementsAre("disconnected", "ghosts 0"));
}

TEST_F(Connection, TheServerHangsUpOnARequestLongerThanAnyCouldBe)
{
    const SampleServerFiles files;
    server::LocalServer server(files.options());
    server.start();
    const sockaddr_in address = loopback(server.getPort());
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The length is big-endian: 00900000 is 9 times 1,048,576, or 9,437,184 bytes. No body
    // follows, so the server has to refuse on the length alone.
    std::string nineMebibytes("\0\x90\0\0", 4);
    scramble(nineMebibytes);
    send(fd, nineMebibytes.data(), nineMebibytes.size(), 0);

    pollfd hungUp{fd, POLLIN, 0};
    EXPECT_EQ(poll(&hungUp, 1, 2000), 1);
    char byte = 0;
    // The poll would also succeed if data had come. Only a read of 0 bytes proves that the server
    // closed the connection.
    EXPECT_EQ(recv(fd, &byte, 1, 0), 0);
    close(fd);
}

} // namespace
