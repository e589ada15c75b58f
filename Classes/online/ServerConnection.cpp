/*
 * Runs one connection on two threads that share a queue, a socket and a few flags under
 * queueMutex. The send thread connects, starts the receive thread, sends from the front of the
 * queue and reports the end; the receive thread hands replies to the listener. Either side ends
 * the other through drop(), which clears running and shuts the socket down. A requested stop lets
 * the queue drain until its deadline, while close() ends at once and resets the state for the next
 * open().
 */
#include "online/ServerConnection.h"

#include "engine/protobuf/FrameStream.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/dnw2_messages.pb.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

// Applies to each resolved address in turn, so a host with three dead addresses can take about six
// seconds.
constexpr int kConnectTimeoutMs = 2000;
// What one reply may make the game hold. The largest the game asks for, a list of ghosts or a content override, is far
// smaller; a reply beyond them ends the connection as a broken one does.
constexpr std::uint32_t kMaxReplyBytes = 16u << 20;
constexpr WireBounds kReplyBounds{
    .maxMessages = kMostCareerMessages, .maxElements = 1'000'000, .maxStringBytes = 4u << 20, .maxDepth = 32};
// How long a quit waits for the server to finish with the last messages and hang up.
constexpr std::chrono::seconds kFarewellWait{1};

// A failed connect makes the socket writable too, so the socket's own error has to be read before
// the connection counts. A signal restarts the wait with the full timeout.
bool waitUntilConnected(int fd)
{
    pollfd writable{fd, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&writable, 1, kConnectTimeoutMs);
    } while (ready < 0 && errno == EINTR);
    int error = 0;
    socklen_t size = sizeof error;
    return ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// The socket comes non-blocking, and is blocking once connected.
bool tryConnect(int fd, const sockaddr* address, socklen_t addressLength)
{
    // EINPROGRESS is the normal answer of a non-blocking connect. Other errors, such as a refused
    // connection, fail without waiting.
    if (::connect(fd, address, addressLength) != 0 && (errno != EINPROGRESS || !waitUntilConnected(fd)))
        return false;
    // Turns off Nagle's algorithm, so that small messages are not held back. The result is ignored
    // because the connection works without it.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
}

} // namespace

ServerConnection::ServerConnection(Listener listener, std::atomic<bool>& connected,
                                   std::chrono::milliseconds backgroundWait)
    : listener(std::move(listener)), connected(connected), backgroundWait(backgroundWait)
{}

// Destroying a thread that has not been joined would terminate the program.
ServerConnection::~ServerConnection()
{
    close();
}

// Needs a close() after any earlier run, even one that ended by itself: assigning to a thread that
// is still joinable terminates the program. Messages queued beforehand are kept and sent.
void ServerConnection::open(std::optional<ServerAddress> address)
{
    const std::lock_guard lock(queueMutex);
    running = true;
    alive = true;
    sendThread = std::thread(&ServerConnection::runSend, this, std::move(address));
}

// Call it from neither of the connection's threads. The send thread would join itself, and the
// receive thread would wait for the send thread, which waits for it.
void ServerConnection::close()
{
    {
        // The lock is released before drop(), which takes the same non-recursive mutex. The flag
        // has to be set first, so that reportEnd() finds it and stays silent.
        const std::lock_guard lock(queueMutex);
        closing = true;
    }
    drop();
    if (sendThread.joinable())
        sendThread.join();

    // Reset only after the join, when no thread can still be using a queued message or reading
    // closing.
    const std::lock_guard lock(queueMutex);
    sendQueue.clear();
    sessionId = kNoSession;
    closing = false;
    stopRequested = false;
    connected = false;
}

bool ServerConnection::isRunning() const
{
    const std::lock_guard lock(queueMutex);
    return running;
}

void ServerConnection::queueMessage(KRMessage&& message)
{
    const std::lock_guard lock(queueMutex);
    sendQueue.push_back(std::make_unique<KRMessage>(std::move(message)));
    // The send thread and finishSending() may both be waiting on this condition, so all are woken.
    queueCondition.notify_all();
}

// Releases the messages that waitForMessage() holds back while there is no session.
void ServerConnection::setSession(std::int64_t session)
{
    const std::lock_guard lock(queueMutex);
    sessionId = session;
    queueCondition.notify_all();
}

void ServerConnection::drop()
{
    const std::lock_guard lock(queueMutex);
    running = false;
    // This wakes both threads. Only the send thread closes the descriptor, once nothing uses it.
    if (socketFd != -1)
        ::shutdown(socketFd, SHUT_RDWR);
    queueCondition.notify_all();
}

void ServerConnection::requestStop()
{
    const std::lock_guard lock(queueMutex);
    stopRequested = true;
    connected = false;
    // The send thread may be in a wait without a deadline, so it is woken to pick this one up.
    stopDeadline = std::chrono::steady_clock::now() + backgroundWait;
    queueCondition.notify_all();
}

// A connection still being set up is not established yet, so its stop stays requested.
bool ServerConnection::cancelStop()
{
    const std::lock_guard lock(queueMutex);
    if (!stopRequested || !running || !established)
        return false;
    stopRequested = false;
    connected = true;
    return true;
}

void ServerConnection::finishSending()
{
    std::unique_lock lock(queueMutex);
    if (!stopRequested)
        return;
    // A message leaves the queue only after it was sent, so an empty queue means that nothing is
    // still on its way out of the send thread.
    queueCondition.wait_until(lock, stopDeadline, [this] { return !running || sendQueue.empty(); });
    // Closes only the sending direction, so last replies can still come in. When the server hangs
    // up, the receive thread fails its read and calls drop(), which ends the wait below.
    if (running && established) {
        ::shutdown(socketFd, SHUT_WR);
        queueCondition.wait_for(lock, kFarewellWait, [this] { return !running; });
    }
}

void ServerConnection::runSend(const std::optional<ServerAddress>& address)
{
    const bool reached = address && connectSocket(*address);
    if (reached) {
        exchangeMessages();
        // The socket is closed before the end is reported, and alive falls last, once the listener
        // has returned.
        closeSocket();
    }
    reportEnd(reached ? Ending::Lost : Ending::ConnectFailed);
    alive = false;
}

void ServerConnection::exchangeMessages()
{
    FrameStream stream(socketFd, kMaxReplyBytes);
    stream.setReceivedBounds(kReplyBounds);
    std::thread receiveThread(&ServerConnection::runReceive, this, std::ref(stream));
    // The message is sent without the lock. It stays valid because only this thread pops the
    // queue, and close() clears it after the join.
    while (const KRMessage* message = waitForMessage()) {
        if (!stream.send(*message))
            break;
        const std::lock_guard lock(queueMutex);
        sendQueue.pop_front();
        queueCondition.notify_all();
    }
    // The receive thread may be blocked in a read and uses the stream on this stack frame, so it
    // is woken and joined before returning.
    drop();
    receiveThread.join();
}

void ServerConnection::runReceive(FrameStream& stream)
{
    for (;;) {
        // A new one each time: a cleared message keeps the room of its largest contents.
        KRMessage message;
        // The second check discards a reply that was read while the connection was being dropped.
        if (!stream.receive(message) || !isRunning())
            break;
        listener.received(message);
    }
    drop();
}

// Null when the connection is to end.
KRMessage* ServerConnection::waitForMessage()
{
    std::unique_lock lock(queueMutex);
    while (running) {
        // Only the front is looked at, which keeps the order. With a handshake and a request
        // queued and no session, the handshake goes out and the request waits for setSession().
        KRMessage* next = sendQueue.empty() ? nullptr : sendQueue.front().get();
        if (next && next->messagenumber() == kHandshakeNumber)
            return next;
        if (next && sessionId != kNoSession) {
            next->set_session(sessionId);
            return next;
        }
        // The deadline is copied because the wait releases the lock, and requestStop() may then
        // change the member. After cancelStop() the old deadline merely wakes the loop, which goes
        // back to waiting without one.
        if (!stopRequested)
            queueCondition.wait(lock);
        else if (const auto deadline = stopDeadline; std::chrono::steady_clock::now() < deadline)
            queueCondition.wait_until(lock, deadline);
        else
            running = false;
    }
    return nullptr;
}

bool ServerConnection::connectSocket(const ServerAddress& address)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found) != 0)
        return false;
    // Frees the whole address list on every return below.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, ::freeaddrinfo);

    for (const addrinfo* candidate = found; candidate; candidate = candidate->ai_next) {
        if (connectTo(*candidate))
            return true;
        // The next attempt overwrites socketFd, so the failed socket has to be closed first or it
        // would leak.
        closeSocket();
    }
    return false;
}

bool ServerConnection::connectTo(const addrinfo& candidate)
{
    // The socket is published before it connects, so that close() can cut the wait short.
    std::unique_lock lock(queueMutex);
    // A drop() that came before the socket existed had nothing to shut down, so it is noticed
    // here.
    if (!running)
        return false;
    socketFd =
        ::socket(candidate.ai_family, candidate.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, candidate.ai_protocol);
    lock.unlock();
    const bool accepted = socketFd != -1 && tryConnect(socketFd, candidate.ai_addr, candidate.ai_addrlen);
    lock.lock();
    // Checked again under the lock, since drop() may have come just as the connect succeeded. A
    // stop requested meanwhile keeps connected false, yet the connection stands and can send its
    // queue.
    const bool standing = established = accepted && running;
    connected = standing && !stopRequested;
    lock.unlock();
    if (standing)
        listener.established();
    return standing;
}

void ServerConnection::closeSocket()
{
    // With the lock held, no other thread can shut down a descriptor number that the system has
    // already given to something else.
    const std::lock_guard lock(queueMutex);
    established = false;
    if (socketFd != -1)
        ::close(std::exchange(socketFd, -1));
}

void ServerConnection::reportEnd(Ending ending)
{
    std::unique_lock lock(queueMutex);
    running = false;
    connected = false;
    queueCondition.notify_all();
    if (closing)
        return;
    // Any loss during a pending stop counts as the stop, even before the deadline. A failed
    // connect is still reported as such.
    if (stopRequested && ending == Ending::Lost)
        ending = Ending::Stopped;
    // Unlocked first, so that the listener may call methods that take this mutex.
    lock.unlock();
    listener.ended(ending);
}
