// Peers on loopback that send too much, too little or too slowly. Each must leave a good client served and the
// server's memory bounded.
#include "engine/protobuf/FrameStream.h"
#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "server/LocalServer.h"
#include "tests/support/SampleRuns.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

using namespace std::literals;

namespace {

// Far more than a server with room takes to answer, and far less than for ever.
constexpr std::chrono::milliseconds kPatience = 5s;
// How soon a good client is served, or the server stops, among peers that never read: the faults cost ten seconds or
// for ever, and a loaded machine running the thread checker has taken more than a second for the sound path.
constexpr std::chrono::milliseconds kPrompt = 3s;
constexpr std::size_t kMaxClients = 64;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DUNEWILD_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DUNEWILD_SANITIZED_HEAP 1
#endif
#endif

#ifdef DUNEWILD_SANITIZED_HEAP
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// What the process holds. A sanitizer keeps freed blocks resident for a while to catch their use, so there the live
// heap is what tells memory that is held from memory that was let go.
std::size_t residentBytes()
{
#ifdef DUNEWILD_SANITIZED_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    std::size_t pages = 0;
    std::size_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

std::string frameOf(const std::string& body)
{
    const std::uint32_t length = htonl(static_cast<std::uint32_t>(body.size()));
    return std::string(reinterpret_cast<const char*>(&length), sizeof length) + body;
}

std::string handshake()
{
    KRMessage hello;
    hello.set_messagetype(static_cast<int>(MessageKind::Handshake));
    hello.set_messagenumber(kHandshakeNumber);
    hello.add_version(1'000'000);
    return frameOf(hello.SerializePartialAsString());
}

// Each empty Replay is two bytes on the wire and an object in memory.
std::string emptyReplays(std::size_t bytes)
{
    std::string body;
    body.reserve(bytes);
    while (body.size() + 2 <= bytes)
        body += "\x6a\x00"s;
    return frameOf(body);
}

class HostilePeers : public testing::Test {
protected:
    HostilePeers() { server.start(); }
    ~HostilePeers() override
    {
        for (const int fd : peers)
            close(fd);
    }

    // One that takes in little lets the server hand it about a hundred kilobytes before the server's sends wait on it.
    int connectPeer(bool takesLittle = false)
    {
        const sockaddr_in address{
            AF_INET, htons(static_cast<std::uint16_t>(server.getPort())), {htonl(INADDR_LOOPBACK)}, {}};
        const int fd = peers.emplace_back(socket(AF_INET, SOCK_STREAM, 0));
        if (takesLittle) {
            const int bufferBytes = 4096;
            const int segmentBytes = 536;
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
            setsockopt(fd, IPPROTO_TCP, TCP_MAXSEG, &segmentBytes, sizeof segmentBytes);
        }
        EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    // The bytes go out as the start of the connection's stream.
    int peerSending(std::string bytes)
    {
        const int fd = connectPeer();
        scramble(bytes);
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        return fd;
    }

    // Whatever replies came first, the connection then ends.
    static bool isHungUp(int fd)
    {
        pollfd readable{fd, POLLIN, 0};
        char bytes[4096];
        while (poll(&readable, 1, static_cast<int>(kPatience.count())) == 1) {
            if (recv(fd, bytes, sizeof bytes, 0) <= 0)
                return true;
        }
        return false;
    }

    // A connection with a session, as the game has once it has shaken hands.
    struct Session {
        FrameStream stream;
        std::int64_t id = 0;
        int number = 1;

        bool ask(KRMessage request, KRMessage& reply)
        {
            reply.Clear();
            return send(std::move(request)) && stream.receive(reply) && reply.responsecode() == 1;
        }

        bool send(KRMessage request)
        {
            request.set_messagenumber(++number);
            request.set_session(id);
            return stream.send(request);
        }
    };

    std::optional<Session> openSession(bool takesLittle = false)
    {
        Session session{FrameStream(connectPeer(takesLittle))};
        session.stream.setReceiveTimeLimits(kPatience, kPatience);
        KRMessage hello;
        hello.ParsePartialFromString(handshake().substr(4));
        KRMessage reply;
        if (!session.stream.send(hello) || !session.stream.receive(reply) || !reply.has_session())
            return std::nullopt;
        session.id = reply.session();
        return session;
    }

    static KRMessage requestOf(MessageKind kind)
    {
        KRMessage request;
        request.set_messagetype(static_cast<int>(kind));
        return request;
    }

    // Handshakes and asks for the server's flag, as the game does.
    bool goodClientIsServed()
    {
        std::optional<Session> session = openSession();
        KRMessage reply;
        return session && session->ask(requestOf(MessageKind::GetFlag), reply) && reply.has_flag();
    }

    // Beyond the sub-messages of any request but a career's, so held by one connection at a time.
    static KRMessage paddedToLarge(KRMessage request)
    {
        for (int padding = 0; padding <= 20'000; ++padding)
            request.add_replays();
        return request;
    }

    const SampleServerFiles files;
    server::LocalServer server{files.options()};
    std::vector<int> peers;
};

TEST_F(HostilePeers, FramesThatWouldAmplifyOrOversizedStringsAreRefusedUnparsed)
{
    const std::size_t before = residentBytes();
    KRMessage named;
    named.set_messagetype(static_cast<int>(MessageKind::IncrementCounter));
    named.set_messagenumber(2);
    named.set_session(1);
    named.set_key(std::string(7u << 20, 'k'));
    std::vector<int> refused;
    for (int copy = 0; copy < 3; ++copy) {
        refused.push_back(peerSending(emptyReplays(8u << 20)));
        refused.push_back(peerSending(handshake() + emptyReplays((8u << 20) - 16)));
    }
    refused.push_back(peerSending(handshake() + frameOf(named.SerializePartialAsString())));
    for (const int fd : refused)
        EXPECT_TRUE(isHungUp(fd));
    EXPECT_LT(residentBytes(), before + (96u << 20));
    EXPECT_TRUE(goodClientIsServed());
}

TEST_F(HostilePeers, IdleAndTricklingPeersLeaveRoomForAGoodClient)
{
    for (std::size_t peer = 0; peer < kMaxClients; ++peer) {
        switch (peer % 3) {
        case 0:
            connectPeer();
            break; // says nothing
        case 1:
            peerSending(handshake().substr(0, 3));
            break; // stops inside its first frame
        default:
            peerSending(handshake());
            break; // has a session and says nothing more
        }
    }
    for (int client = 0; client < 3; ++client)
        EXPECT_TRUE(goodClientIsServed());
}

// Peers that only shake hands, and come back whenever they are pushed out, take the places of those that wait longest.
// A game that asked for something and then sits in its menus keeps its connection.
TEST_F(HostilePeers, PeersThatOnlyShakeHandsDoNotPushOutAClientThatAsked)
{
    std::optional<Session> game = openSession();
    ASSERT_TRUE(game);
    KRMessage reply;
    ASSERT_TRUE(game->ask(requestOf(MessageKind::GetFlag), reply));
    for (std::size_t peer = 0; peer < kMaxClients; ++peer)
        peerSending(handshake());
    std::this_thread::sleep_for(2500ms);
    for (int peer = 0; peer < 3; ++peer)
        peerSending(handshake());
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(game->ask(requestOf(MessageKind::GetFlag), reply));
    EXPECT_TRUE(goodClientIsServed());
}

// Four peers ask, again and again and two at a time, for what takes longest within every bound: their standings among
// twenty thousand friends of the longest names. A good client that reads, and one that stores a run, waits for none of
// them.
TEST_F(HostilePeers, HeavyRequestsWithinTheBoundsHoldUpNoOtherClient)
{
    KRMessage heavy = requestOf(MessageKind::TimeStandings);
    heavy.set_levelid("track");
    heavy.set_leaderboardfilter("friends");
    for (int friendNumber = 0; friendNumber < 19'990; ++friendNumber)
        heavy.add_playerids(std::string(240, 'f') + std::to_string(friendNumber));
    std::atomic<bool> done = false;
    std::atomic<int> asking = 0;
    std::atomic<int> answered = 0;
    std::vector<std::thread> peerThreads;
    // Whatever fails, the peers end with the test.
    const std::shared_ptr<void> stopPeers(nullptr, [&](void*) {
        done = true;
        server.stop();
        for (std::thread& thread : peerThreads)
            thread.join();
    });
    for (int peer = 0; peer < 4; ++peer) {
        std::optional<Session> session = openSession();
        ASSERT_TRUE(session);
        const std::string player = "peer" + std::to_string(peer);
        KRMessage store = requestOf(MessageKind::StoreReplay);
        *store.mutable_replay() = sampleRun(player, "track", 35);
        KRMessage reply;
        ASSERT_TRUE(session->ask(store, reply));
        heavy.set_playerid(player);
        // However long the server takes, the peer waits; stopping the server ends it.
        session->stream.setReceiveTimeLimits({}, {});
        peerThreads.emplace_back([&, heavy, session = std::move(*session)]() mutable {
            // Each send returns once the server has taken in most of the request.
            if (!session.send(heavy))
                return;
            ++asking;
            KRMessage reply;
            while (!done && session.send(heavy) && session.stream.receive(reply))
                ++answered;
        });
    }
    for (const auto begun = std::chrono::steady_clock::now();
         asking < 4 && std::chrono::steady_clock::now() - begun < kPatience;)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(asking, 4);

    for (int client = 0; client < 3; ++client) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<Session> session = openSession();
        EXPECT_TRUE(session);
        if (!session)
            break;
        KRMessage page = requestOf(MessageKind::TimeLeaderboard);
        page.set_playerid("good");
        page.set_levelid("track");
        KRMessage store = requestOf(MessageKind::StoreReplay);
        *store.mutable_replay() = sampleRun("good", "track", 30);
        KRMessage reply;
        EXPECT_TRUE(session->ask(requestOf(MessageKind::GetFlag), reply));
        EXPECT_TRUE(session->ask(page, reply));
        EXPECT_TRUE(session->ask(store, reply));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "client " << client;
    }
}

// Peers that ask and never read their replies: one with a large request for a career too long for it to take in, the
// others filling every other place. The server neither keeps their places nor lets the one hold the large requests'
// lock, so a good client is served, with a large request too, and the server stops at once.
TEST_F(HostilePeers, PeersThatNeverReadTheirRepliesHoldNoPlaceAndNoLargeRequest)
{
    std::optional<Session> owner = openSession();
    ASSERT_TRUE(owner);
    KRMessage store = requestOf(MessageKind::StoreGameStatus);
    GameStatus& career = *store.mutable_gamestatus();
    career.set_playerid("hoarded");
    career.set_playername("Ada");
    for (int race = 0; race < 8'000; ++race) {
        LeaderboardItemData& best = *career.add_tournamentracebests();
        best.set_sessionid("grand_tour@" + std::to_string(1'767'000'000 + race * 7200));
        best.set_levelid("fern_track4");
        best.set_time(31.5f);
    }
    KRMessage reply;
    ASSERT_TRUE(owner->ask(store, reply));
    KRMessage read = requestOf(MessageKind::GetGameStatus);
    read.set_playerid("hoarded");
    std::optional<Session> hoarder = openSession(true);
    ASSERT_TRUE(hoarder && hoarder->send(paddedToLarge(read)));
    for (std::size_t peer = 2; peer < kMaxClients; ++peer) {
        std::optional<Session> session = openSession(true);
        ASSERT_TRUE(session && session->send(read));
    }
    std::this_thread::sleep_for(1500ms);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(goodClientIsServed());
    std::optional<Session> good = openSession();
    EXPECT_TRUE(good && good->ask(paddedToLarge(requestOf(MessageKind::GetFlag)), reply) && reply.has_flag());
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPrompt);
    const auto stopping = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, kPrompt);
}

} // namespace
