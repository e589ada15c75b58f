/*
 * Makes replays and a small set of server assets from fixed formulas, so each run of a test sees
 * the same data. SampleServerFiles writes its files when constructed, and options points a server
 * at those folders. askInText then talks to a service directly, without a network, and keeps the
 * caller's session from one request to the next.
 */
#include "tests/support/SampleRuns.h"

#include "engine/protobuf/ReplayFrames.h"
#include "server/GameService.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

Replay sampleRun(const std::string& playerId, const std::string& levelId, float seconds, float distance)
{
    constexpr int kBodies = 8;
    Replay run;
    run.set_playerid(playerId);
    run.set_playername("Name of " + playerId);
    run.set_available(true);
    run.set_vehicle("jeep");
    run.set_levelid(levelId);
    run.set_time(seconds);
    run.set_distance(distance);
    // A run of 31 seconds gets 155 frames, stamped 0 to 30.8. One shorter than a fifth of a second
    // gets none.
    for (int i = 0; i < static_cast<int>(seconds * 5); ++i) {
        ReplayFrame& frame = *run.mutable_framedata()->add_frames();
        frame.set_timestamp(static_cast<float>(i) / 5);
        for (int body = 0; body < kBodies; ++body) {
            BodyTransform& pose = *frame.mutable_transform()->add_bodytransforms();
            pose.set_bodyid("body" + std::to_string(body));
            // Poses differ between frames and bodies but are the same each time. Body 3 in frame 2
            // is at x 757 and y 113, with an angle of -42.
            pose.mutable_position()->set_x(static_cast<float>(i * 317 + body * 41));
            pose.mutable_position()->set_y(static_cast<float>((i * 37 + body * 13) % 900));
            pose.set_angle(static_cast<float>(-i * body * 7));
        }
    }
    return run;
}

SampleServerFiles::SampleServerFiles()
{
    addTimedLevel("a.json", "track");
    addTimedLevel("b.json", "track2");
    assets.write("json/levels/c.json", R"({"id": "desert", "levelType": "distance"})");
    // A world's look, which lies among the levels and is none.
    assets.write("json/levels/sands.json", R"({"layers": []})");
    assets.write("json/events.json", R"({"raceEvents": [{"id": "sand_cup", "levels": ["a.json", "b.json"]}]})");
    assets.write("json/vehicles/jeep.json",
                 R"({"id": "jeep", "upgrades": [{"id": "jeep_engine"}, {"id": "jeep_tires"}]})");
    assets.write("json/gamedata.json", R"({"leagues": [{"minRank": 0}, {"minRank": 100}]})");
    assets.write("json/tournaments.json", R"({"tournaments": [{"id": "hourly", "tournamentDurationMinutes": 60,
        "joinWindowDurationMinutes": 30, "raceCount": 2, "raceIdPool": ["track", "track2"]}]})");
    // Lies among the ghosts but does not parse as a replay.
    assets.write("ghosts/opponents/damaged.dat", "no replay");
}

void SampleServerFiles::addTimedLevel(const std::string& file, const std::string& levelId)
{
    assets.write("json/levels/" + file, R"({"id": ")" + levelId + R"(", "levelType": "fixedshort"})");
    // Both ends count, which makes ten ghosts, each with its time in its file name.
    for (int seconds = 31; seconds <= 40; ++seconds) {
        Replay ghost = sampleRun("autopilot", levelId, static_cast<float>(seconds));
        // sampleRun leaves the frames unpacked, so they are packed before the ghost is written.
        packFrames(ghost);
        assets.write("ghosts/opponents/" + levelId + "_" + std::to_string(seconds) + ".dat", ghost.SerializeAsString());
    }
}

server::ServerOptions SampleServerFiles::options() const
{
    return {.port = 0, .dataFolder = data.path(), .assetsFolder = assets.path(), .flag = "fi", .rivals = 0};
}

KRMessage askInText(server::GameService& service, std::optional<std::int64_t>& session, const std::string& text,
                    const std::optional<Replay>& run)
{
    KRMessage request;
    google::protobuf::TextFormat::Parser parser;
    // A request in a test may leave out required fields, while the reply is checked below to have
    // them all.
    parser.AllowPartialMessage(true);
    EXPECT_TRUE(parser.ParseFromString(text, &request));
    if (run)
        packFrames(*(request.has_challenge() ? request.mutable_challenge()->mutable_challengerreplay()
                                             : request.mutable_replay()) = *run);
    KRMessage reply = service.answer(request, session);
    EXPECT_TRUE(reply.IsInitialized()) << text;
    return reply;
}
