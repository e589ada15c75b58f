#pragma once

#include "engine/io/TempFolder.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "server/ServerOptions.h"

#include <optional>

namespace server {
class GameService;
}

// A finished run, with its frames in frameData: five a second, of eight bodies.
Replay sampleRun(const std::string& playerId, const std::string& levelId, float seconds, float distance = 500);

// Small assets for a server, and its data folder. The cup "sand_cup" has the timed levels "track" and "track2", each
// with ten ghosts of 31 to 40 seconds; "desert" is a distance level; the tournament "hourly" draws both tracks and can
// be joined for half an hour. The last league starts at rank 100, so the ghosts' ranks are 100, 81, 64 ... 1. The
// ghosts' drivers are the only rivals.
struct SampleServerFiles {
    SampleServerFiles();
    // For a free port.
    server::ServerOptions options() const;
    // A timed level in the file given, with ten ghosts of 31 to 40 seconds.
    void addTimedLevel(const std::string& file, const std::string& levelId);

    engine::TempFolder assets;
    engine::TempFolder data;
};

// The service's reply to a request in the text form of messages. The run goes with it, its frames packed, as the
// request's replay or its challenge's.
KRMessage askInText(server::GameService& service, std::optional<std::int64_t>& session, const std::string& text,
                    const std::optional<Replay>& run = std::nullopt);
