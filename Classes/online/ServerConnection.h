#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class FrameStream;
class KRMessage;
struct addrinfo;

struct ServerAddress {
    std::string host;
    std::string port;
};

// GameServer's socket, with a thread that connects and sends and a thread that receives. The first message of a
// connection is the handshake; the others wait until its reply has given the session.
class ServerConnection {
public:
    enum class Ending { ConnectFailed, Lost, Stopped };

    // Called on the connection's threads, and never under a lock of the connection.
    struct Listener {
        std::function<void()> established;
        std::function<void(KRMessage& message)> received;
        // Not called for close().
        std::function<void(Ending)> ended;
    };

    // `connected` is true while the connection stands and no stop is pending. It is written only under the lock that
    // decides both, so that it never disagrees with them.
    ServerConnection(Listener listener, std::atomic<bool>& connected, std::chrono::milliseconds backgroundWait);
    ~ServerConnection();

    // Without an address the connect fails.
    void open(std::optional<ServerAddress> address);
    // Ends and joins both threads, and drops the queue.
    void close();
    // From open() until the end has been reported.
    bool isAlive() const { return alive; }

    void queueMessage(KRMessage&& message);
    void setSession(std::int64_t session);
    // Ends the connection as lost. Any thread.
    void drop();

    // The connection ends by itself after the background wait, and sends what is queued until then.
    void requestStop();
    // Takes a requested stop back. False when there is none, or no running connection to keep.
    bool cancelStop();
    // With a stop pending, waits until the server has the queued messages or the background wait is over.
    void finishSending();

private:
    static constexpr std::int64_t kNoSession = -1;

    bool isRunning() const;
    void runSend(const std::optional<ServerAddress>& address);
    void runReceive(FrameStream& stream);
    bool connectSocket(const ServerAddress& address);
    bool connectTo(const addrinfo& candidate);
    void closeSocket();
    void exchangeMessages();
    KRMessage* waitForMessage();
    void reportEnd(Ending ending);

    const Listener listener;
    std::atomic<bool>& connected;
    const std::chrono::milliseconds backgroundWait;
    std::thread sendThread;
    std::atomic<bool> alive = false;

    mutable std::mutex queueMutex; // guards everything below
    std::condition_variable queueCondition;
    std::deque<std::unique_ptr<KRMessage>> sendQueue; // the front stays until it has been sent
    int socketFd = -1;
    std::int64_t sessionId = kNoSession;
    bool running = false;
    bool established = false;
    bool closing = false;
    bool stopRequested = false;
    std::chrono::steady_clock::time_point stopDeadline;
};
