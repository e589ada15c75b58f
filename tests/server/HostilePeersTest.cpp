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
#include <poll.h>
#include <unistd.h>

#include <fstream>

using namespace std::literals;

namespace {

// Far more than a server with room takes to answer, and far less than for ever.
constexpr std::chrono::milliseconds kPatience = 5s;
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

    int connectPeer()
    {
        const sockaddr_in address{
            AF_INET, htons(static_cast<std::uint16_t>(server.getPort())), {htonl(INADDR_LOOPBACK)}, {}};
        const int fd = peers.emplace_back(socket(AF_INET, SOCK_STREAM, 0));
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

    // Handshakes and asks for the server's flag, as the game does.
    bool goodClientIsServed()
    {
        const int fd = connectPeer();
        FrameStream stream(fd);
        stream.setReceiveTimeLimits(kPatience, kPatience);
        KRMessage hello;
        hello.ParsePartialFromString(handshake().substr(4));
        KRMessage reply;
        if (!stream.send(hello) || !stream.receive(reply) || !reply.has_session())
            return false;
        KRMessage ask;
        ask.set_messagetype(static_cast<int>(MessageKind::GetFlag));
        ask.set_messagenumber(2);
        ask.set_session(reply.session());
        reply.Clear();
        return stream.send(ask) && stream.receive(reply) && reply.responsecode() == 1 && reply.has_flag();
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

} // namespace
