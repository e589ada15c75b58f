/*
 * Carries messages over a socket as scrambled frames. Sending builds the whole frame in its own
 * buffer, scrambles it in place and writes it out; receiving reads the length, then the body,
 * unscrambles each piece once it is complete, and measures the body against the bounds before
 * parsing it. A refused frame can be drained instead, so that the next one starts at the right
 * byte. Each direction has its own running counter that must match the peer's, so a transfer that
 * breaks off midway leaves the stream unusable.
 */
#include "engine/protobuf/FrameStream.h"

#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/dnw2_messages.pb.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace {

constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);
constexpr std::size_t kInitialBufferBytes = 65536;
constexpr std::size_t kBufferStepBytes = 32768;

// Rounds up to whole steps, so 65537 bytes give a buffer of 98304, and never shrinks it.
void growToHold(std::vector<char>& buffer, std::size_t bytes)
{
    if (bytes > buffer.size()) {
        buffer.resize((bytes + kBufferStepBytes - 1) / kBufferStepBytes * kBufferStepBytes);
    }
}

// Repeats a send or a receive until it has moved every byte.
template <class Transfer>
bool transferAll(std::span<char> bytes, Transfer transfer)
{
    while (!bytes.empty()) {
        const ssize_t moved = transfer(bytes);
        if (moved > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(moved));
        } else if (moved == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            // Zero from recv() means that the peer has closed its side. The ETIMEDOUT that both
            // callers set when a deadline passes ends the loop here too.
            return false;
        }
    }
    return true;
}

std::chrono::steady_clock::time_point deadlineIn(std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    // The far end of the clock stands for no limit; awaitSocket() and lockBefore() test for
    // exactly this value.
    return limit.count() > 0 ? Clock::now() + limit : Clock::time_point::max();
}

// Tried now and then rather than waited on with a deadline, which not every thread checker follows.
std::unique_lock<std::mutex> lockBefore(std::mutex& mutex, std::chrono::steady_clock::time_point deadline)
{
    constexpr std::chrono::milliseconds kRetryPeriod{1};
    if (deadline == std::chrono::steady_clock::time_point::max()) {
        return std::unique_lock(mutex);
    }
    while (!mutex.try_lock()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return {};
        }
        std::this_thread::sleep_for(kRetryPeriod);
    }
    return {mutex, std::adopt_lock};
}

// An envelope's numbers come first on the wire, in the order of their fields, before any text or record.
constexpr std::size_t kEnvelopeHeadBytes = 64;

// Stops at the first field that is not a varint. A number cut off by the end of `head` is dropped
// rather than stored in part.
void readEnvelopeHead(std::span<const char> head, KRMessage& message)
{
    using google::protobuf::internal::WireFormatLite;
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(head.data()),
                                                 static_cast<int>(head.size()));
    for (std::uint32_t tag = input.ReadTag(); tag != 0; tag = input.ReadTag()) {
        std::uint64_t value = 0;
        if (WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_VARINT || !input.ReadVarint64(&value)) {
            return;
        }
        switch (WireFormatLite::GetTagFieldNumber(tag)) {
        case KRMessage::kMessageTypeFieldNumber:
            message.set_messagetype(static_cast<std::int32_t>(value));
            break;
        case KRMessage::kMessageNumberFieldNumber:
            message.set_messagenumber(static_cast<std::int32_t>(value));
            break;
        case KRMessage::kSessionFieldNumber:
            message.set_session(static_cast<std::int64_t>(value));
            break;
        default:
            break;
        }
    }
}

} // namespace

FrameStream::FrameStream(int socketFd, std::uint32_t maxReceivedBytes)
    : socketFd(socketFd), maxReceivedBytes(maxReceivedBytes), sendBuffer(kInitialBufferBytes),
      receiveBuffer(kInitialBufferBytes)
{}

bool FrameStream::send(const KRMessage& message)
{
    // This also caches the sizes that SerializeWithCachedSizesToArray() relies on, so the message
    // must not change in between.
    const std::size_t size = message.ByteSizeLong();
    if (size > kMaxMessageBytes) {
        return false;
    }
    growToHold(sendBuffer, kLengthBytes + size);
    const std::uint32_t length = htonl(static_cast<std::uint32_t>(size));
    std::memcpy(sendBuffer.data(), &length, kLengthBytes);
    message.SerializeWithCachedSizesToArray(reinterpret_cast<std::uint8_t*>(sendBuffer.data() + kLengthBytes));
    return sendAll({sendBuffer.data(), kLengthBytes + size});
}

void FrameStream::letGoOfLargeMessage()
{
    if (largeHold.owns_lock()) {
        largeHold.unlock();
    }
}

bool FrameStream::receive(KRMessage& message)
{
    // Released before the wait for the next frame, or an idle stream would keep the others from
    // their large messages.
    letGoOfLargeMessage();
    deadline = deadlineIn(idleLimit);
    std::uint32_t length = 0;
    auto* lengthBytes = reinterpret_cast<char*>(&length);
    // Only the first byte is waited for under the idle limit; the other three and the body share
    // the frame limit.
    if (!receiveAll({lengthBytes, 1})) {
        return false;
    }
    deadline = deadlineIn(frameLimit);
    if (!receiveAll({lengthBytes + 1, kLengthBytes - 1})) {
        return false;
    }
    const std::size_t size = ntohl(length);
    lastRefused = false;
    if (size > maxReceivedBytes) {
        return answersRefused && refuse(size, 0, message);
    }
    // The buffer grows with what has arrived, not with what the peer announces.
    for (std::size_t received = 0; received < size;) {
        // One byte more than has arrived is enough to add a step once the buffer is full: a body
        // of 100000 bytes comes as 65536, 32768 and 1696.
        growToHold(receiveBuffer, received + 1);
        const std::size_t count = std::min(size, receiveBuffer.size()) - received;
        if (!receiveAll({receiveBuffer.data() + received, count})) {
            return false;
        }
        received += count;
    }
    const std::span<const char> wire(receiveBuffer.data(), size);
    bool fits = fitsWireBounds(wire, *KRMessage::descriptor(), receivedBounds);
    if (!fits && largeMutex && fitsWireBounds(wire, *KRMessage::descriptor(), largeBounds)) {
        // Whoever holds it only parses and answers, which takes far less than a frame's time limit.
        largeHold = lockBefore(*largeMutex, deadlineIn(frameLimit));
        fits = largeHold.owns_lock();
    }
    if (fits) {
        message.ParsePartialFromArray(receiveBuffer.data(), static_cast<int>(size));
    } else if (answersRefused) {
        // The body is already read, so this only picks out the numbers and marks the frame;
        // receive() then returns true. A lock not had in time ends up here as well.
        fits = refuse(size, size, message);
    }
    // A long frame's buffer is not kept for the rest of the connection.
    if (receiveBuffer.size() > kInitialBufferBytes) {
        // Swapped, since a resize would keep the memory.
        std::vector<char>(kInitialBufferBytes).swap(receiveBuffer);
    }
    return fits;
}

bool FrameStream::refuse(std::size_t size, std::size_t received, KRMessage& message)
{
    const std::size_t head = std::min(size, kEnvelopeHeadBytes);
    if (received < head && !receiveAll({receiveBuffer.data() + received, head - received})) {
        return false;
    }
    message.Clear();
    readEnvelopeHead({receiveBuffer.data(), head}, message);
    // The head is read before this loop overwrites the buffer. Draining to the end keeps
    // receiveCounter and the next length in step with the peer.
    for (received = std::max(received, head); received < size;) {
        const std::size_t count = std::min(size - received, receiveBuffer.size());
        if (!receiveAll({receiveBuffer.data(), count})) {
            return false;
        }
        received += count;
    }
    lastRefused = true;
    return true;
}

bool FrameStream::sendAll(std::span<char> bytes)
{
    scramble(bytes, sendCounter);
    sendCounter += bytes.size();
    // Within a time limit the socket is only written as far as it has room, so that the limit is kept.
    const auto until = deadlineIn(sendLimit);
    // MSG_NOSIGNAL makes a broken connection an error here instead of a SIGPIPE, which by default
    // ends the process.
    const int flags = MSG_NOSIGNAL | (sendLimit.count() > 0 ? MSG_DONTWAIT : 0);
    return transferAll(bytes, [this, until, flags](std::span<char> rest) -> ssize_t {
        if (!awaitSocket(POLLOUT, until)) {
            errno = ETIMEDOUT;
            return -1;
        }
        return ::send(socketFd, rest.data(), rest.size(), flags);
    });
}

bool FrameStream::awaitSocket(short events, std::chrono::steady_clock::time_point until) const
{
    using namespace std::chrono;
    if (until == steady_clock::time_point::max()) {
        return true;
    }
    for (;;) {
        const auto left = duration_cast<milliseconds>(until - steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd socket{socketFd, events, 0};
        // The cast above cut off a part of a millisecond, so one is added lest poll() wake early
        // and spin. The cap keeps the value within int, and the loop waits again for the rest.
        const int ready = ::poll(&socket, 1, static_cast<int>(std::min<milliseconds::rep>(left.count() + 1, 60'000)));
        if (ready > 0) {
            // A hang-up or socket error also counts as ready; the send or receive that follows
            // reports it.
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool FrameStream::receiveAll(std::span<char> bytes)
{
    const auto receiveSome = [this](std::span<char> rest) -> ssize_t {
        if (!awaitSocket(POLLIN, deadline)) {
            errno = ETIMEDOUT;
            return -1;
        }
        return ::recv(socketFd, rest.data(), rest.size(), 0);
    };
    if (!transferAll(bytes, receiveSome)) {
        return false;
    }
    scramble(bytes, receiveCounter);
    receiveCounter += bytes.size();
    return true;
}
