#include "server/LocalServer.h"

#include "engine/protobuf/FrameStream.h"
#include "engine/protobuf/MessageTypes.h"
#include "server/GameService.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Together they bound what the peers can make the server hold: the largest request, a career or a long run, is far
// smaller, and no request of the game but a long career comes near the counts. Before a session exists only a
// handshake is read.
constexpr std::size_t kMaxClients = 64;
constexpr std::uint32_t kMaxRequestBytes = 8u << 20;
constexpr std::uint32_t kMaxHandshakeBytes = 1024;
constexpr WireBounds kRequestBounds{
    .maxMessages = 20'000, .maxElements = 20'000, .maxStringBytes = 256, .maxDepth = 16};
// A career of many tournaments holds more sub-messages; such a request is held by one connection at a time.
constexpr WireBounds kCareerBounds{
    .maxMessages = kMostCareerMessages, .maxElements = 20'000, .maxStringBytes = 256, .maxDepth = 16};
constexpr WireBounds kHandshakeBounds{.maxMessages = 0, .maxElements = 16, .maxStringBytes = 256, .maxDepth = 1};

// A peer that is slow to speak holds a place that a good client needs. The game handshakes as soon as it connects and
// sends each request whole.
constexpr milliseconds kHandshakeTime{1000};
constexpr milliseconds kRequestTime{5000};
// A game that sits in a menu keeps its connection, and its reconnecting would be no gain; one left far longer is
// closed.
constexpr milliseconds kIdleTime{30 * 60'000};
// A peer that does not take its reply holds its place and the reply; the game reads each reply as it comes.
constexpr milliseconds kReplyTime{5000};
// At the limit, a client that has kept the server waiting this long makes room for a new one.
constexpr milliseconds kEvictableIdleTime{1000};
// Connections shut down to make room end within a request's time limits; until then their threads count, up to this.
constexpr std::size_t kMaxThreads = 2 * kMaxClients;

// After a failed accept, as when descriptors run out, or while every place is taken.
constexpr milliseconds kAcceptPause{50};
constexpr milliseconds kReleasePeriod{100};

std::int64_t nowMs()
{
    return std::chrono::duration_cast<milliseconds>(Clock::now().time_since_epoch()).count();
}

// Of the game's requests, only a career grows with play for ever, and the game stores it after every connect: one too
// large to take is answered as failed, so that the game keeps its connection and tries again at the next occasion,
// where a dropped connection would make it reconnect and send the career again at once. Any other request beyond the
// bounds comes from no game, and ends the connection.
bool growsWithoutBound(const KRMessage& request)
{
    return request.messagetype() == static_cast<int>(MessageKind::StoreGameStatus);
}

KRMessage refusal(const KRMessage& request)
{
    KRMessage reply;
    reply.set_messagenumber(request.messagenumber());
    reply.set_responsecode(static_cast<int>(RequestStatus::Failed));
    return reply;
}

void switchOn(int socketFd, int level, int option)
{
    const int on = 1;
    ::setsockopt(socketFd, level, option, &on, sizeof on);
}

} // namespace

LocalServer::LocalServer(ServerOptions options) : options(std::move(options)) {}

LocalServer::~LocalServer()
{
    stop();
}

std::string LocalServer::getAddress() const
{
    return "127.0.0.1:" + std::to_string(options.port);
}

void LocalServer::start()
{
    if (isRunning())
        return;
    service = std::make_unique<GameService>(options);
    listen();
    stopping = false;
    acceptThread = std::thread(&LocalServer::acceptClients, this);
}

void LocalServer::stop()
{
    if (!isRunning())
        return;
    stopping = true;
    ::shutdown(listenFd, SHUT_RDWR);
    acceptThread.join();
    ::close(std::exchange(listenFd, -1));
    releaseClients(false);
    service.reset();
}

void LocalServer::listen()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(options.port));
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;

    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    switchOn(listenFd, SOL_SOCKET, SO_REUSEADDR);
    if (::bind(listenFd, generic, size) != 0 || ::listen(listenFd, SOMAXCONN) != 0 ||
        ::getsockname(listenFd, generic, &size) != 0) {
        const int error = errno;
        ::close(std::exchange(listenFd, -1));
        throw std::system_error(error, std::generic_category(), "cannot listen on " + getAddress());
    }
    options.port = ntohs(address.sin_port);
}

void LocalServer::acceptClients()
{
    while (!stopping) {
        releaseClients(true);
        // Those who connect meanwhile wait in the listening queue, not in a loop of refusals.
        const auto connected = std::ranges::count(clients, false, &Client::evicted);
        if (clients.size() >= kMaxThreads ||
            (static_cast<std::size_t>(connected) >= kMaxClients && !evictIdleClient())) {
            std::this_thread::sleep_for(kAcceptPause);
            continue;
        }
        // Waking now and then closes finished connections soon: one that a peer fills without reading must not stay.
        pollfd listening{listenFd, POLLIN, 0};
        if (::poll(&listening, 1, static_cast<int>(kReleasePeriod.count())) == 0)
            continue;
        const int socketFd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (socketFd < 0) {
            if (!stopping)
                std::this_thread::sleep_for(kAcceptPause);
        } else {
            switchOn(socketFd, IPPROTO_TCP, TCP_NODELAY);
            Client& client = clients.emplace_back();
            client.socketFd = socketFd;
            client.idleSinceMs = nowMs();
            client.thread = std::thread(&LocalServer::serve, this, std::ref(client));
        }
    }
}

void LocalServer::serve(Client& client)
{
    converse(client);
    // Only once the connection's buffers are freed does the peer learn that it is over.
    client.finished = true;
    ::shutdown(client.socketFd, SHUT_RDWR);
}

void LocalServer::converse(Client& client)
{
    FrameStream stream(client.socketFd, kMaxHandshakeBytes);
    stream.setReceivedBounds(kHandshakeBounds);
    stream.setReceiveTimeLimits(kHandshakeTime, kHandshakeTime);
    stream.setSendTimeLimit(kReplyTime);
    std::optional<std::int64_t> session;
    for (;;) {
        client.idleSinceMs = nowMs();
        const bool hadSession = session.has_value();
        KRMessage reply;
        {
            // A new one each time: a cleared message keeps the room of its largest contents.
            KRMessage request;
            if (!stream.receive(request))
                break;
            client.idleSinceMs = std::numeric_limits<std::int64_t>::max();
            if (stream.refused() && !growsWithoutBound(request))
                break;
            reply = stream.refused() ? refusal(request) : service->answer(request, session);
        }
        // However slowly the peer takes the reply, the next large request need not wait for it.
        stream.letGoOfLargeMessage();
        client.idleSinceMs = nowMs();
        if (!stream.send(reply))
            break;
        client.asked = client.asked || hadSession;
        if (!hadSession && session) {
            stream.setMaxReceivedBytes(kMaxRequestBytes);
            stream.setReceivedBounds(kRequestBounds);
            stream.admitLargeMessages(kCareerBounds, largeRequest);
            stream.answerRefusedFrames();
            stream.setReceiveTimeLimits(kIdleTime, kRequestTime);
        }
    }
}

bool LocalServer::evictIdleClient()
{
    Client* longest = nullptr;
    for (Client& client : clients) {
        const auto before = [&](const Client& other) {
            return client.asked != other.asked ? other.asked.load() : client.idleSinceMs < other.idleSinceMs;
        };
        if (!client.finished && !client.evicted && (!longest || before(*longest)))
            longest = &client;
    }
    if (!longest || nowMs() - longest->idleSinceMs < kEvictableIdleTime.count())
        return false;
    ::shutdown(longest->socketFd, SHUT_RDWR);
    longest->evicted = true;
    return true;
}

void LocalServer::releaseClients(bool finishedOnly)
{
    clients.remove_if([finishedOnly](Client& client) {
        if (finishedOnly && !client.finished)
            return false;
        ::shutdown(client.socketFd, SHUT_RDWR);
        client.thread.join();
        ::close(client.socketFd);
        return true;
    });
}

} // namespace server
