// Writes the fuzz targets' seeds into corpus/<target>/ of the folder given, each made by the code that writes such
// bytes for real: a connection between the client and the local server, a saved career, recorded runs, the shipped
// JSON files and the game's own links. Run it again when a message or a file changes its form.

#include "core/Utils.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"
#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/ReplayFrames.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Scheduler.h"
#include "online/ShareManager.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "server/LocalServer.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/Paths.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/TestDrive.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Set by main() before the first seed is written; while empty, seeds would land relative to the
// working directory.
std::filesystem::path corpus;

void writeSeed(const std::string& target, const std::string& name, std::string_view bytes)
{
    std::filesystem::create_directories(corpus / target);
    // An existing seed is overwritten, so a new run replaces the old set. The length is passed
    // along because the bytes may contain zeros.
    std::ofstream(corpus / target / ("seed-" + name), std::ios::binary).write(bytes.data(), std::ssize(bytes));
    std::cout << target << "/seed-" << name << ": " << bytes.size() << " bytes\n";
}

std::string unscrambled(std::string bytes)
{
    // Scrambling is its own inverse, so the call that the harness uses to scramble an input also
    // gives back the plain bytes that a seed has to hold.
    scramble(bytes);
    return bytes;
}

// Copies the bytes from one socket to the other until the first closes, and keeps them.
std::thread relay(const FuzzSocket& from, const FuzzSocket& to, std::string& kept)
{
    // The thread holds references, so both sockets and the string must outlive it, and the string
    // may be read only after the join. At the end it shuts just the sending half of the target,
    // which leaves the opposite direction open.
    return std::thread([&from, &to, &kept] {
        char buffer[65536];
        for (ssize_t count; (count = ::recv(from.get(), buffer, sizeof buffer, 0)) > 0;) {
            kept.append(buffer, static_cast<std::size_t>(count));
            to.writeAll({buffer, static_cast<std::size_t>(count)});
        }
        ::shutdown(to.get(), SHUT_WR);
    });
}

template <class Records>
void keepFirst(Records& records)
{
    // The second argument is a count: of five records, four are deleted from index 1 on. Lists of
    // none or one stay as they are.
    if (records.size() > 1)
        records.DeleteSubrange(1, records.size() - 1);
}

constexpr int kSeedFrames = 20;

void shorten(FrameData& frames)
{
    // A run of 50 frames loses 30, from index 20 on.
    if (frames.frames_size() > kSeedFrames)
        frames.mutable_frames()->DeleteSubrange(kSeedFrames, frames.frames_size() - kSeedFrames);
}

void shorten(Replay& replay)
{
    if (replay.has_zippedframedata()) {
        // Compressed frames cannot be cut as bytes, so they are unpacked, cut and packed again, in
        // that order.
        unpackZippedFrames(replay);
        shorten(*replay.mutable_framedata());
        packFrames(replay);
    }
    if (replay.has_byteframedata()) {
        FrameData frames;
        // Partial parsing and writing accept messages that lack required fields, so an incomplete
        // run is shortened like any other.
        frames.ParsePartialFromString(replay.byteframedata());
        shorten(frames);
        replay.set_byteframedata(frames.SerializePartialAsString());
    }
}

// The server's replies with only the first of each list of ghosts, cups and challenges, and only the first frames of a
// ghost: enough to show their form, and small enough to be mutated quickly.
std::string shortened(const std::string& stream)
{
    std::string kept;
    // The stream is a row of records, each a four-byte big-endian length followed by a message.
    // The loop ends when fewer than four bytes remain.
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        std::uint32_t length = 0;
        // Copied and not cast, because the length may lie at an unaligned address.
        std::memcpy(&length, stream.data() + at, 4);
        KRMessage reply;
        // substr() stops at the end of the stream, so a last message that was cut off is parsed
        // from what there is of it.
        reply.ParsePartialFromString(stream.substr(at + 4, ntohl(length)));
        // With a length of 300 the next record starts 304 bytes on. This uses the length as
        // received, before the variable is reused for the shorter message.
        at += 4 + ntohl(length);
        // The lists are cut before the replays in them, so no frames are repacked for records that
        // are dropped anyway.
        keepFirst(*reply.mutable_replays());
        keepFirst(*reply.mutable_cups());
        keepFirst(*reply.mutable_challenges());
        for (Replay& replay : *reply.mutable_replays())
            shorten(replay);
        if (reply.has_replay())
            shorten(*reply.mutable_replay());
        if (reply.has_wcrace()) {
            keepFirst(*reply.mutable_wcrace()->mutable_replays());
            for (Replay& replay : *reply.mutable_wcrace()->mutable_replays())
                shorten(replay);
        }
        for (Challenge& challenge : *reply.mutable_challenges()) {
            if (challenge.has_challengerreplay())
                shorten(*challenge.mutable_challengerreplay());
        }
        const std::string bytes = reply.SerializePartialAsString();
        // The message has shrunk, so its prefix is computed anew; the old one would make a reader
        // run into the next record.
        length = htonl(static_cast<std::uint32_t>(bytes.size()));
        kept.append(reinterpret_cast<const char*>(&length), 4).append(bytes);
    }
    return kept;
}

// Both directions of a connection on which the client asks everything once.
void writeConnectionSeeds()
{
    // Declared before the server, so the folder is removed after the server is gone.
    engine::TempFolder serverData;
    server::LocalServer server(
        {.port = 0, .dataFolder = serverData.path(), .assetsFolder = buildFolder() / "assets/Common", .calendar = [] {
             // A fixed clock keeps the time of day out of the recorded replies.
             return GameSession::kSeededStartTime;
         }});
    server.start();
    // Stands between the two: the client connects here, and two relay threads pass the traffic on
    // to the real server while recording it.
    const FuzzListener middle;
    std::string fromClient, fromServer;
    {
        GameServer& client = fuzzClient(middle.getPort());
        client.connect(nullptr);
        const FuzzSocket clientSide = middle.accept();
        const FuzzSocket serverSide = connectTo(server.getPort());
        std::thread up = relay(clientSide, serverSide, fromClient);
        std::thread down = relay(serverSide, clientSide, fromServer);
        std::vector<int> calls;
        sendEveryRequest(client, calls);
        // The callbacks run as posted tasks on this thread, so the loop must run them itself or it
        // would wait forever.
        while (client.isBusy() || std::ranges::count(calls, 0) > 0) {
            engine::scheduler().runPostedTasks();
            std::this_thread::sleep_for(1ms);
        }
        client.stop();
        ::shutdown(clientSide.get(), SHUT_RDWR);
        // The shutdown above ends the first relay, which passes the end of the stream on to the
        // server; the second ends when the server closes. Both must be joined before the sockets
        // leave this scope and the recordings are read.
        up.join();
        down.join();
    }
    GameServer::overrideServer("none");
    writeSeed("server", "every-request", unscrambled(fromClient));
    writeSeed("client", "every-reply", shortened(unscrambled(fromServer)));
}

std::string recordedRun(const std::string& vehicleId)
{
    TestDrive drive("amber_distance", {.vehicleId = vehicleId});
    Autopilot pilot;
    // Stops after four seconds of race time, or sooner if the run ends, to keep the seed small.
    while (drive.race().getRaceTime() < 4 && !drive.isOver())
        drive.runFrame(pilot);
    // A copy, because packing rewrites the replay and the race still owns the original.
    Replay run(*drive.race().getRaceReplay());
    packFrames(run);
    return run.SerializePartialAsString();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    corpus = std::filesystem::path(argv[1]) / "corpus";
    writeConnectionSeeds();

    fuzzGame();
    // The save writes the scrambled file that the next statement reads back.
    PlayerInfo::instance->save();
    writeSeed("career", "new-player",
              unscrambled(Utils::getFileContents(engine::files().getWritablePath() + "gamestatus.dat")));
    for (const char* vehicle : {"jeep", "minitank"})
        writeSeed("ghost", vehicle, recordedRun(vehicle));
    // The first byte is the selector that the JSON target strips: 'e' means the economy, and any
    // other byte, here 'g', the game data.
    writeSeed("json", "gamedata", "g" + Utils::getFileContents("json/gamedata.json"));
    writeSeed("json", "economy", "e" + Utils::getFileContents("json/economy.json"));
    const ShareManager& links = *ShareManager::getInstance();
    writeSeed("applink", "play", links.generatePlayLink());
    writeSeed("applink", "challenge", links.generateChallengeLink("challenge-1"));
    writeSeed("applink", "validate", "dunewild://validate?code=4711&next=play");
    writeSeed("name", "plain", "Dune Rider");
    // In UTF-8 the accented letters take two bytes each, and the next name adds characters of
    // three and four, so a limit counted in bytes can fall inside a character.
    writeSeed("name", "accented", "  Jöns Åkerlund  ");
    writeSeed("name", "mixed-scripts", "Сергей 🏜 李");
    return 0;
}
