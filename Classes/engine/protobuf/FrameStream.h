#pragma once

#include <cstdint>
#include <span>
#include <vector>

class KRMessage;

// Messages over a connected, blocking socket. A frame is a 4-byte big-endian length and a KRMessage, all of it
// scrambled with the key table at a position that runs on in each direction. One thread may send while another
// receives; shutting the socket down ends both.
class FrameStream {
public:
    static constexpr std::uint32_t kMaxMessageBytes = 64u << 20;

    // The socket stays the caller's. A longer message received ends the stream.
    explicit FrameStream(int socketFd, std::uint32_t maxReceivedBytes = kMaxMessageBytes);

    // Both return false when the connection is of no more use.
    bool send(const KRMessage& message);
    // Leaves in `message` whatever could be parsed.
    bool receive(KRMessage& message);

private:
    bool sendAll(std::span<char> bytes);
    bool receiveAll(std::span<char> bytes);

    int socketFd;
    std::uint32_t maxReceivedBytes;
    std::vector<char> sendBuffer;
    std::vector<char> receiveBuffer;
    std::uint64_t sendCounter = 0;
    std::uint64_t receiveCounter = 0;
};
