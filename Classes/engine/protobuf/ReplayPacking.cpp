/*
 * Moves a replay's frames between the parsed message, its compressed bytes and its plain bytes.
 * Unpacking replaces frames already parsed, since parsing clears the message first.
 */
#include "engine/protobuf/ReplayPacking.h"

#include "engine/io/Compression.h"
#include "engine/protobuf/dnw2_messages.pb.h"

namespace ReplayPacking {

namespace {

std::string inflatedFrames(const Replay& replay)
{
    return engine::decompress(replay.zippedframedata()).value_or("");
}

} // namespace

bool pack(Replay& replay)
{
    if (!replay.has_framedata()) {
        return true;
    }
    std::optional<std::string> zipped = engine::compress(replay.framedata().SerializePartialAsString());
    if (!zipped) {
        return false;
    }
    replay.set_zippedframedata(std::move(*zipped));
    replay.clear_framedata();
    return true;
}

void unpackZipped(Replay& replay)
{
    if (replay.has_zippedframedata()) {
        replay.mutable_framedata()->ParsePartialFromString(inflatedFrames(replay));
    }
}

void unpackBytes(Replay& replay)
{
    if (replay.has_byteframedata()) {
        replay.mutable_framedata()->ParsePartialFromString(replay.byteframedata());
    }
}

void convertToBytes(Replay& replay)
{
    // Parsed frames win over zipped ones when both are there. With neither, byteFrameData stays as
    // it was.
    if (replay.has_framedata()) {
        replay.set_byteframedata(replay.framedata().SerializePartialAsString());
    } else if (replay.has_zippedframedata()) {
        // Bytes that cannot be decompressed give an empty byteFrameData.
        replay.set_byteframedata(inflatedFrames(replay));
    }
    // The sources go last, once their bytes have been taken over.
    replay.clear_framedata();
    replay.clear_zippedframedata();
}

} // namespace ReplayPacking
