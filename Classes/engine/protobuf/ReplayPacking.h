#pragma once

class Replay;

// Moves a replay's frames between their carriers. Each function does nothing when its source is absent. Damaged bytes
// give the frames that could be read, possibly none.
namespace ReplayPacking {

// frameData into zippedFrameData, for uploads and files. False, with the replay unchanged, when compression fails.
bool pack(Replay& replay);

// These two fill frameData and keep their source.
void unpackZipped(Replay& replay);
void unpackBytes(Replay& replay);

// Leaves byteFrameData as the only carrier, which is how the server sends ghosts.
void convertToBytes(Replay& replay);

} // namespace ReplayPacking
