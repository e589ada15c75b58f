/*
 * Packs a replay's frames into compressed bytes and reads them back from either byte form,
 * replacing the frames already there.
 */
#include "engine/protobuf/ReplayFrames.h"

#include "engine/io/Compression.h"
#include "engine/protobuf/dnw2_messages.pb.h"

void packFrames(Replay& replay)
{
    if (!replay.has_framedata())
        return;
    if (std::optional<std::string> packed = engine::compress(replay.framedata().SerializePartialAsString())) {
        replay.set_zippedframedata(std::move(*packed));
        // Cleared only once the packed bytes are stored, so a failed compression keeps the frames.
        replay.clear_framedata();
    }
}

void unpackZippedFrames(Replay& replay)
{
    if (replay.has_zippedframedata())
        replay.mutable_framedata()->ParsePartialFromString(engine::decompress(replay.zippedframedata()).value_or(""));
}

void unpackByteFrames(Replay& replay)
{
    if (replay.has_byteframedata())
        replay.mutable_framedata()->ParsePartialFromString(replay.byteframedata());
}
