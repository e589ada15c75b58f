// The saved career, as the game finds it at the start: gamestatus.dat, whose backup is damaged. A career that loads
// is used as the main menu uses it, and must load again once the game has saved it.

#include "engine/io/Files.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "tests/fuzz/FuzzHarness.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameSession& game = fuzzGame();
    const std::string folder = engine::files().getWritablePath();
    std::ofstream(folder + "gamestatus.dat", std::ios::binary | std::ios::trunc) << scrambled({data, size});
    std::ofstream(folder + "gamestatus.bak", std::ios::binary | std::ios::trunc) << "damaged";

    PlayerInfo& player = *PlayerInfo::instance;
    player.init();
    player.onCareerReplaced();
    player.changed();
    game.runFrames(2);

    player.save();
    try {
        if (!ProtobufUtils::loadProtobufEncrypted("gamestatus.dat"))
            fuzzFailure("the saved career is gone");
    } catch (const std::exception&) {
        fuzzFailure("the game saved a career that it cannot load");
    }
    return 0;
}
