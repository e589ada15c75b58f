#pragma once

#include "engine/io/TempFolder.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "server/ServerOptions.h"

// A finished run, with its frames in frameData: five a second, of eight bodies.
Replay sampleRun(const std::string& playerId, const std::string& levelId, float seconds, float distance = 500);

// Small assets for a server, and its data folder. The cup "sand_cup" has the timed levels "track" and "track2", each
// with ten ghosts of 31 to 40 seconds; "desert" is a distance level; the tournament "hourly" draws both tracks and can
// be joined for half an hour. The last league starts at rank 100, so the ghosts' ranks are 100, 81, 64 ... 1.
struct SampleServerFiles {
    SampleServerFiles();
    // For a free port.
    server::ServerOptions options() const;

    engine::TempFolder assets;
    engine::TempFolder data;
};
