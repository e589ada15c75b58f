#pragma once

#include "engine/protobuf/WireBounds.h"

#include <chrono>
#include <cstdint>
#include <mutex>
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

    void setMaxReceivedBytes(std::uint32_t bytes) { maxReceivedBytes = bytes; }
    // A message received beyond them ends the stream, before it is parsed.
    void setReceivedBounds(const WireBounds& bounds) { receivedBounds = bounds; }
    // A message beyond those bounds but within these is parsed once `oneAtATime` is locked, and the lock is held until
    // letGoOfLargeMessage() or the next receive(): so that of the streams sharing the mutex, one at a time holds so
    // large a message. When the lock is not had within the frame's time limit, the stream ends.
    void admitLargeMessages(const WireBounds& bounds, std::mutex& oneAtATime)
    {
        largeBounds = bounds;
        largeMutex = &oneAtATime;
    }
    // Once the message received is gone.
    void letGoOfLargeMessage();
    // Once set, a frame beyond the size or the bounds is read to its end without being kept, and the stream goes on:
    // receive() then leaves in the message only the envelope's numbers that come before its payload, and refused()
    // says so, so that the frame can be answered.
    void answerRefusedFrames() { answersRefused = true; }
    // Whether the latest frame received was refused.
    bool refused() const { return lastRefused; }
    // How long receive() waits for a frame to begin, and then for the whole of it to arrive; zero waits for ever.
    // Either ends the stream when it runs out.
    void setReceiveTimeLimits(std::chrono::milliseconds idle, std::chrono::milliseconds frame)
    {
        idleLimit = idle;
        frameLimit = frame;
    }
    // How long send() may take to hand a whole message over; zero waits for ever. Running out ends the stream.
    void setSendTimeLimit(std::chrono::milliseconds limit) { sendLimit = limit; }

    // Both return false when the connection is of no more use.
    bool send(const KRMessage& message);
    // Leaves in `message` whatever could be parsed.
    bool receive(KRMessage& message);

private:
    bool sendAll(std::span<char> bytes);
    bool receiveAll(std::span<char> bytes);
    // Waits until the socket can be read, or written, or the deadline is past.
    bool awaitSocket(short events, std::chrono::steady_clock::time_point deadline) const;
    // Reads and drops the rest of a refused frame of `size` bytes, keeping its envelope's first numbers in `message`.
    bool refuse(std::size_t size, std::size_t received, KRMessage& message);

    int socketFd;
    std::uint32_t maxReceivedBytes;
    WireBounds receivedBounds;
    WireBounds largeBounds;
    std::mutex* largeMutex = nullptr;
    std::unique_lock<std::mutex> largeHold;
    bool answersRefused = false;
    bool lastRefused = false;
    std::chrono::milliseconds idleLimit{0};
    std::chrono::milliseconds frameLimit{0};
    std::chrono::milliseconds sendLimit{0};
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    std::vector<char> sendBuffer;
    std::vector<char> receiveBuffer;
    std::uint64_t sendCounter = 0;
    std::uint64_t receiveCounter = 0;
};
