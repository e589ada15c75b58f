/*
 * Pins down the bytes exchanged with a peer, from single fields up to whole frames on a socket.
 * Text-format messages are serialized and then measured against bounds or compared with fixed hex,
 * and a replay is packed, sent through a message and unpacked, also from damaged data. The socket
 * tests join a FrameStream to a raw or second stream over a local socket pair, where both
 * directions are scrambled by position in the stream.
 */
#include "engine/protobuf/FrameStream.h"
#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/ReplayFrames.h"
#include "engine/protobuf/WireBounds.h"
#include "tests/support/SampleRuns.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <future>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

std::string hexOf(const std::string& bytes)
{
    std::string hex;
    // The byte must be unsigned, as a negative char would index before the digits.
    for (const unsigned char byte : bytes)
        hex += {"0123456789abcdef"[byte / 16], "0123456789abcdef"[byte % 16]};
    return hex;
}

TEST(Wire, BoundsCountWhatParsingWouldHoldAtEveryDepth)
{
    // Each limit is met exactly by one case and passed by one in another. Three Replays fit, so
    // the outer message is not counted, and two PlayerIds with three ReplayIds fail because
    // elements add up across fields.
    const WireBounds bounds{.maxMessages = 3, .maxElements = 4, .maxStringBytes = 5, .maxDepth = 2};
    struct Case {
        const char* text;
        bool fits;
    };
    const Case cases[] = {
        {"Replays {} Replays {} Replays {}", true},
        {"Replays {} Replays {} Replays {} Replays {}", false},
        {"Replay { playerName: 'Dusty' }", true},
        {"Replay { playerName: 'Dusty!' }", false},
        {"Key: 'keys!!'", false},
        {"ReferenceTimes: [1, 2, 3, 4]", true},
        {"ReferenceTimes: [1, 2, 3, 4, 5]", false},
        {"PlayerIds: ['a', 'b'] ReplayIds: ['c', 'd', 'e']", false},
        {"Replay { driver { } }", true},
        {"GameStatus { vehicleStatus { upgrades { upgradeId: '' level: 0 maxLevel: 0 } } }", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KRMessage message;
        google::protobuf::TextFormat::Parser parser;
        parser.AllowPartialMessage(true);
        ASSERT_TRUE(parser.ParseFromString(c.text, &message));
        const std::string wire = message.SerializePartialAsString();
        EXPECT_EQ(fitsWireBounds(wire, *KRMessage::descriptor(), bounds), c.fits);
    }
    // A packed run of floats counts an element a byte at most, and bytes that stop making sense end the walk.
    const std::string packed = "\xaa\x01\x10"s + std::string(16, '\0');
    // The bytes are field 21, ReferenceTimes, with a length of 16: four floats, one more than
    // allowed.
    EXPECT_FALSE(fitsWireBounds(packed, *KRMessage::descriptor(), {.maxElements = 3}));
    // After an empty field 13, the lone 0xff begins a number that never ends. The walk stops there
    // without refusing, since what it counted is within bounds.
    EXPECT_TRUE(fitsWireBounds("\x6a\x00\xff"s, *KRMessage::descriptor(), bounds));
}

TEST(Wire, FieldNumbersAndTypesStayAsTheyAre)
{
    struct Case {
        const char* text;
        std::string hex;
    };
    // Spaces only set the fields apart: 281b is field 5 with the value 27. Fields come out by
    // number, so totalTries, field 4, precedes vehicleStatus, field 5, though the text names it
    // last.
    const Case cases[] = {
        {R"(MessageType: 0 MessageNumber: 1 Version: 27 Platform: "a")", "0800 1801 281b 3a0161"},
        {"Session: 4294967296 HandshakeResponse: 3", "208080808010 a00303"},
        {R"(Key: "k" Replay { time: 1 zippedFrameData: "z" })", "4a09 350000803f b201017a 52016b"},
        {"ReferenceTimes: [1, 2] pageOffset: -1", "ad010000803f ad0100000040 f001ffffffffffffffffff01"},
        {R"(WCRace { Replays { byteFrameData: "b" } RaceFinishWCRanks: 1 })", "8a020c 6a04a2010162 8d020000803f"},
        {"Challenge { vehicleStatus { distanceHighscores { distance: 2 } } totalTries: 1 }",
         "c2020b 2001 2a07 5205 1500000040"},
        {"GameStatus { totalDistance: 1 totalAirtime: 2 cloudSaveVersion: 3 unlocks { type: CAR_SPRITE } }",
         "920310 5d0000803f 9a02020805 a80202 d00303"},
        {"Leaderboard { leaderboard { points: 9 } pageOffset: 1 }", "fa0106 12022809 2801"},
    };
    // Taken by value, because the spaces are erased from the hex of a const table.
    for (Case c : cases) {
        KRMessage message;
        google::protobuf::TextFormat::Parser parser;
        parser.AllowPartialMessage(true);
        ASSERT_TRUE(parser.ParseFromString(c.text, &message));
        std::erase(c.hex, ' ');
        EXPECT_EQ(hexOf(message.SerializePartialAsString()), c.hex) << c.text;
    }
}

TEST(Wire, AReplayTravelsPackedAndDamagedFramesAreOnlyLost)
{
    const Replay original = sampleRun("me", "track", 10);
    KRMessage sent;
    // Packing changes the replay in place, so it works on the copy and the original keeps its
    // frames for the comparison.
    packFrames(*sent.mutable_replay() = original);
    EXPECT_FALSE(sent.replay().has_framedata());

    KRMessage received;
    ASSERT_TRUE(received.ParseFromString(sent.SerializeAsString()));
    Replay& ghost = *received.mutable_replay();
    unpackZippedFrames(ghost);
    EXPECT_EQ(ghost.framedata().SerializeAsString(), original.framedata().SerializeAsString());

    // The ghost still holds the frames unpacked above, so finding none shows that a failed
    // unpacking clears them.
    ghost.mutable_zippedframedata()->resize(40);
    unpackZippedFrames(ghost);
    EXPECT_EQ(ghost.framedata().frames_size(), 0);

    const std::string bytes = original.framedata().SerializeAsString();
    // Unlike zipped frames, plain ones survive up to the cut: a little over half of the bytes
    // gives about 25 frames.
    ghost.set_byteframedata(bytes.substr(0, bytes.size() / 2 + 3));
    unpackByteFrames(ghost);
    EXPECT_NEAR(ghost.framedata().frames_size(), 25, 1);
}

class Frames : public testing::Test {
protected:
    Frames() { socketpair(AF_UNIX, SOCK_STREAM, 0, ends); }
    ~Frames() override
    {
        close(ends[0]);
        close(ends[1]);
    }

    void feedByteByByte(std::string stream)
    {
        // Scrambled as a whole before it is split, because the scrambling depends on each byte's
        // position in the stream.
        scramble(stream);
        for (const char byte : stream)
            send(ends[1], &byte, 1, 0);
        // Ends the stream, so that a reader waiting for the rest of a frame sees the end instead
        // of blocking.
        shutdown(ends[1], SHUT_WR);
    }

    int ends[2] = {};
    KRMessage message;
};

TEST_F(Frames, AreOneScrambledStreamOfLengthsAndMessages)
{
    FrameStream stream(ends[0]);
    message.set_key(std::string(297, 'k'));
    ASSERT_TRUE(stream.send(message) && stream.send(message));

    std::string bytes(1000, '\0');
    bytes.resize(recv(ends[1], bytes.data(), bytes.size(), 0));
    scramble(bytes);
    // The length comes first, high byte first: 0x012c is 300, made of the tag 0x52, two bytes for
    // the key's length of 297, and the key.
    const std::string frame = "\0\0\x01\x2c\x52\xa9\x02"s + message.key();
    EXPECT_EQ(bytes, frame + frame);
}

TEST_F(Frames, AreReadInAnyPiecesAndAsFarAsTheyParse)
{
    const std::jthread peer(
        [this] { feedByteByByte("\0\0\0\2\x18\x05"s + "\0\0\0\3\x18\x06\xff"s + "\0\0\0\x09\x18"s); });
    FrameStream stream(ends[0]);
    for (const int number : {5, 6}) {
        ASSERT_TRUE(stream.receive(message));
        EXPECT_EQ(message.messagenumber(), number);
    }
    EXPECT_FALSE(stream.receive(message));
}

TEST_F(Frames, MayOutgrowTheBuffersButNotTheLimit)
{
    KRMessage large;
    large.set_key(std::string(300'001, 'k'));
    // Sent from another thread, as a frame larger than the socket's buffers blocks until the test
    // reads it.
    const std::jthread peer([&] {
        FrameStream(ends[1]).send(large);
        std::string absurd = "\x80\0\0\0"s;
        // The scrambling carries on after the first frame, its four length bytes included; from
        // position 0 the length would not arrive as 2147483648.
        scramble(absurd, 4 + large.ByteSizeLong());
        send(ends[1], absurd.data(), absurd.size(), 0);
    });
    FrameStream stream(ends[0]);
    ASSERT_TRUE(stream.receive(message));
    EXPECT_EQ(message.key(), large.key());
    EXPECT_FALSE(stream.receive(message));
}

// A stream with time limits waits neither for ever on a peer that takes nothing in nor for a lock that another stream
// keeps.
TEST_F(Frames, WithTimeLimitsGiveUpOnAPeerThatReadsNothingAndOnALockKeptElsewhere)
{
    using Clock = std::chrono::steady_clock;
    // Failing too early counts as wrong too: the action must fail no sooner than the limit and
    // less than a second after it.
    const auto takesWithin = [](auto limit, auto action) {
        const auto start = Clock::now();
        const bool done = action();
        const auto taken = Clock::now() - start;
        return !done && taken >= limit && taken < limit + 1s;
    };
    FrameStream stream(ends[0]);
    stream.setSendTimeLimit(100ms);
    KRMessage swollen;
    swollen.set_key(std::string(4u << 20, 'k'));
    EXPECT_TRUE(takesWithin(100ms, [&] { return stream.send(swollen); }));

    std::mutex oneAtATime;
    // With no messages allowed by the ordinary bounds, a single Replays entry already makes a
    // message large, and receiving it needs the lock.
    stream.setReceivedBounds({.maxMessages = 0});
    stream.admitLargeMessages({.maxMessages = 1}, oneAtATime);
    stream.setReceiveTimeLimits(1s, 200ms);
    FrameStream peer(ends[1]);
    KRMessage large;
    large.add_replays();
    ASSERT_TRUE(peer.send(large) && peer.send(large));
    ASSERT_TRUE(stream.receive(message));
    // Without this the stream would keep the lock, and the wait for the holder below would never
    // end.
    stream.letGoOfLargeMessage();
    std::promise<void> held;
    std::promise<void> over;
    // The lock is kept by another thread, because a thread must not try to lock a std::mutex it
    // already owns.
    const std::jthread holder([&] {
        const std::lock_guard hold(oneAtATime);
        held.set_value();
        over.get_future().wait();
    });
    held.get_future().wait();
    EXPECT_TRUE(takesWithin(200ms, [&] { return stream.receive(message); }));
    // Must come before the end of the scope, where the holder is joined; that is why the check
    // above does not leave the test when it fails.
    over.set_value();
}

} // namespace
