/*
 * Times the online side: requests from a client to a server in this process, the first stocking of
 * a server's data folder, and the packing of a replay. The request benchmarks share timeRequest,
 * which starts the server, connects and then waits for each reply before sending the next request.
 * Setup and teardown stay outside the timed part, either before the loop or between PauseTiming
 * and ResumeTiming.
 */
#include "engine/io/Log.h"
#include "engine/protobuf/ReplayFrames.h"
#include "server/GameService.h"
#include "server/LocalServer.h"
#include "server/ServerState.h"
#include "tests/support/OnlineHarness.h"
#include "tests/support/Paths.h"
#include "tests/support/SampleRuns.h"

#include <benchmark/benchmark.h>

namespace {

// Writes the players straight into the server's files, in one transaction. The state is local, so
// it is closed before timeRequest opens a server on the same files. Player p0 gets 0 and player
// p99999 gets 99.999.
void addPlayers(const SampleServerFiles& files, int count)
{
    server::ServerState state(files.options());
    state.database.transaction([&] {
        for (int i = 0; i < count; ++i)
            state.records.updatePlayer({"p" + std::to_string(i), "Player", "fi", static_cast<float>(i) / 1000}, 0);
    });
}

// Times the real client's request against the real server. `ask` sends it with a callback that takes any result.
template <class Ask>
void timeRequest(benchmark::State& state, const SampleServerFiles& files, Ask ask)
{
    engine::setLogSink([](std::string_view) {});
    server::LocalServer server(files.options());
    server.start();
    GameServer client;
    connectAndWait(client, server.getAddress());
    for (auto _ : state) {
        bool answered = false;
        // A request that was not sent gets no wait, as the left side already decides the
        // condition.
        if (ask(client, [&](auto...) { answered = true; }) == GameServer::kNotSent ||
            !runTasksUntil([&] { return answered; })) {
            state.SkipWithError("no reply");
            break;
        }
    }
    engine::setLogSink(nullptr);
}

void ServerRoundTrip(benchmark::State& state)
{
    timeRequest(state, {}, [](GameServer& client, auto done) { return client.getGameParameters(done); });
}
BENCHMARK(ServerRoundTrip)->UseRealTime()->Unit(benchmark::kMillisecond);

// The last page is the dearest.
void LeaderboardPage(benchmark::State& state)
{
    const SampleServerFiles files;
    addPlayers(files, 100'000);
    timeRequest(state, files, [](GameServer& client, auto done) {
        return client.requestLeaderboardByPoints("p0", kGlobalFilter, {}, done, 0);
    });
}
// With a fixed count the function runs once. Otherwise the library would call it again with
// growing counts, and store the 100,000 players each time.
BENCHMARK(LeaderboardPage)->UseRealTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// A new data folder: the game's ghosts and thousands of rivals with their bests on every board. It should take under a
// second.
void StockTheServer(benchmark::State& state)
{
    engine::setLogSink([](std::string_view) {});
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<engine::TempFolder> data(std::in_place);
        const server::ServerOptions options{
            .port = 0, .dataFolder = data->path(), .assetsFolder = buildFolder() / "assets/Common"};
        std::optional<server::GameService> service;
        state.ResumeTiming();
        service.emplace(options);
        state.PauseTiming();
        // The service goes before the folder that it was given, and both go while the timer
        // stands.
        service.reset();
        data.reset();
        state.ResumeTiming();
    }
    engine::setLogSink(nullptr);
}
BENCHMARK(StockTheServer)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void ReplayPack(benchmark::State& state)
{
    const Replay fiveMinutes = sampleRun("me", "track", 300);
    for (auto _ : state) {
        state.PauseTiming();
        // Packing changes the replay that it is given, so each iteration packs a fresh copy, made
        // off the clock.
        Replay run = fiveMinutes;
        state.ResumeTiming();
        packFrames(run);
    }
}
BENCHMARK(ReplayPack)->Unit(benchmark::kMillisecond);

} // namespace
