#pragma once

class Replay;

// A replay's frames are played and recorded in `frameData`. They travel in one of two byte forms, which stay in the
// replay when they are unpacked. Damaged bytes leave `frameData` with as much as could be read.

// Moves `frameData`, if there is any, into `zippedFrameData`: before an upload or a file write.
void packFrames(Replay& replay);
// From `zippedFrameData`, if there is any: when a ghost is set up.
void unpackZippedFrames(Replay& replay);
// From `byteFrameData`, if there is any: when the server's ghosts arrive.
void unpackByteFrames(Replay& replay);
