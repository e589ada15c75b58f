// A replay file, such as a best run in replays/, played as a ghost through a race.

#include "engine/Object.h"
#include "engine/io/Files.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "race/GameContentLayer.h"
#include "race/ReplayManager.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tools/autopilot/TestDrive.h"
#include "vehicles/GhostCar.h"

#include <fstream>

namespace {

constexpr int kFrames = 240;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzGame();
    static TestDrive drive("amber_distance", {});
    // No frame ends between inputs, so what the ghost made for its frames is let go here.
    const engine::ReleaseScope releasing;
    const std::string path = engine::files().getWritablePath() + "fuzz.replay";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const std::shared_ptr<Replay> replay = ReplayManager::loadReplay(path);
    if (!replay)
        fuzzFailure("a readable replay file did not load");
    for (const float scale : {1.0f, 0.5f}) {
        GhostCar ghost(&drive.race(), replay, scale);
        float raceTime = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            raceTime += TestDrive::kFrameSeconds * static_cast<float>(1 + frame % 7);
            ghost.step(raceTime, TestDrive::kFrameSeconds);
        }
        ghost.getTime();
    }
    return 0;
}
