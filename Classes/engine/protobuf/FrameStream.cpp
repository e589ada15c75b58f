#include "engine/protobuf/FrameStream.h"

#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/dnw2_messages.pb.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);
constexpr std::size_t kInitialBufferBytes = 65536;
constexpr std::size_t kBufferStepBytes = 32768;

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
        } else if (moved == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace

FrameStream::FrameStream(int socketFd, std::uint32_t maxReceivedBytes)
    : socketFd(socketFd), maxReceivedBytes(maxReceivedBytes), sendBuffer(kInitialBufferBytes),
      receiveBuffer(kInitialBufferBytes)
{}

bool FrameStream::send(const KRMessage& message)
{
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

bool FrameStream::receive(KRMessage& message)
{
    using Clock = std::chrono::steady_clock;
    if (largeHold.owns_lock()) {
        largeHold.unlock();
    }
    const Clock::time_point start = Clock::now();
    deadline = idleLimit.count() > 0 ? start + idleLimit : Clock::time_point::max();
    std::uint32_t length = 0;
    auto* lengthBytes = reinterpret_cast<char*>(&length);
    if (!receiveAll({lengthBytes, 1})) {
        return false;
    }
    deadline = frameLimit.count() > 0 ? Clock::now() + frameLimit : Clock::time_point::max();
    if (!receiveAll({lengthBytes + 1, kLengthBytes - 1})) {
        return false;
    }
    const std::size_t size = ntohl(length);
    if (size > maxReceivedBytes) {
        return false;
    }
    // The buffer grows with what has arrived, not with what the peer announces.
    for (std::size_t received = 0; received < size;) {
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
        largeHold = std::unique_lock(*largeMutex);
        fits = true;
    }
    if (fits) {
        message.ParsePartialFromArray(receiveBuffer.data(), static_cast<int>(size));
    }
    // A long frame's buffer is not kept for the rest of the connection.
    if (receiveBuffer.size() > kInitialBufferBytes) {
        std::vector<char>(kInitialBufferBytes).swap(receiveBuffer);
    }
    return fits;
}

bool FrameStream::sendAll(std::span<char> bytes)
{
    scramble(bytes, sendCounter);
    sendCounter += bytes.size();
    return transferAll(bytes, [this](auto rest) { return ::send(socketFd, rest.data(), rest.size(), MSG_NOSIGNAL); });
}

bool FrameStream::awaitBytes(std::chrono::steady_clock::time_point until) const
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
        pollfd socket{socketFd, POLLIN, 0};
        const int ready = ::poll(&socket, 1, static_cast<int>(std::min<milliseconds::rep>(left.count() + 1, 60'000)));
        if (ready > 0) {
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
        if (!awaitBytes(deadline)) {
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
