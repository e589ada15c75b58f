#include "server/LocalServer.h"

#include "engine/protobuf/FrameStream.h"
#include "server/GameService.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace server {

namespace {

// Together they bound what the peers can make the server hold: the largest request, a career or a long run, is far
// smaller.
constexpr std::size_t kMaxClients = 64;
constexpr std::uint32_t kMaxRequestBytes = 8u << 20;
// After a failed accept, as when descriptors run out.
constexpr std::chrono::milliseconds kAcceptPause{50};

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
        const int socketFd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        releaseClients(true);
        if (socketFd < 0) {
            if (!stopping)
                std::this_thread::sleep_for(kAcceptPause);
        } else if (clients.size() >= kMaxClients) {
            ::close(socketFd);
        } else {
            switchOn(socketFd, IPPROTO_TCP, TCP_NODELAY);
            Client& client = clients.emplace_back();
            client.socketFd = socketFd;
            client.thread = std::thread(&LocalServer::serve, this, std::ref(client));
        }
    }
}

void LocalServer::serve(Client& client)
{
    FrameStream stream(client.socketFd, kMaxRequestBytes);
    std::optional<std::int64_t> session;
    KRMessage request;
    while (stream.receive(request) && stream.send(service->answer(request, session))) {
    }
    client.finished = true;
    ::shutdown(client.socketFd, SHUT_RDWR);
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
