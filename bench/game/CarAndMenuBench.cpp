// Cars, ghosts and menus in the running game. A process holds one game, so each benchmark starts this program again,
// filtered to itself, and passes on that run's figures.

#include "bench/Allocations.h"
#include "bench/game/Scenarios.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneStack.h"
#include "progress/LeaderboardManager.h"
#include "tests/support/CourseHarness.h"
#include "tests/support/Paths.h"
#include "tools/autopilot/TestDrive.h"
#include "tools/drive/NodeQuery.h"
#include "tools/drive/screens/Screens.h"
#include "ui/competition/leaderboards/LeaderboardRow.h"
#include "ui/competition/leaderboards/TrackLeaderboard.h"
#include "vehicles/GhostCar.h"
#include "world/physics/PhysicsSimulation.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <set>

using namespace engine;

namespace {

constexpr const char* kAloneVariable = "DUNEWILD_BENCH_ALONE";
// What Google Benchmark reports of every run; the rest are a benchmark's own counters.
const std::set<std::string> kGoogleBenchmarkFields = {"family_index", "per_family_instance_index",
                                                      "repetitions",  "repetition_index",
                                                      "threads",      "iterations",
                                                      "real_time",    "cpu_time"};
constexpr float kFrameSeconds = GameSession::kFrameSeconds;
constexpr int kFrames = 600;
// Pick-ups are kept far apart: collecting one allocates, and is not the car's work.
constexpr const char* kHills = R"json({"algorithm": {"expr": "0.6 * sin(x / 12)"},
                                        "coinSpawnDistance": 100000, "fuelDensity": 100000})json";

void require(bool condition, const std::string& failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}

// Drives for so many frames, and reports the mean cost of the work that is done after each of them.
void measureWhileDriving(benchmark::State& state, CourseHarness& game, int frames, const std::function<void()>& work)
{
    Autopilot pilot;
    double milliseconds = 0;
    long allocated = 0;
    for (int frame = 0; frame < frames; ++frame) {
        pilot.drive(game.layer(), kFrameSeconds);
        game.car().refuel();
        TestDrive::runFor(kFrameSeconds);
        const long before = allocationsSoFar();
        const double start = wallMilliseconds();
        work();
        milliseconds += wallMilliseconds() - start;
        allocated += allocationsSoFar() - before;
    }
    require(!game.car().isDriverDead() && game.layer().getPlayerCarX() > 20, "the car did not drive");
    state.SetIterationTime(milliseconds / frames / 1e3);
    state.counters["allocations"] = static_cast<double>(allocated) / frames;
}

// The step is that of the whole physics world, with its ground.
void carStep(benchmark::State& state, const char* vehicleId)
{
    CourseHarness game;
    // NOLINTNEXTLINE(bugprone-unused-raii): only its setup is wanted, which puts the car into the career
    TestDrive("amber_distance", {.vehicleId = vehicleId});
    game.race(kHills);
    require(game.car().getVehicleId() == vehicleId, "another car is racing");
    measureWhileDriving(state, game, kFrames,
                        [&] { game.layer().getSimulation()->simulate(PhysicsSimulation::kStepSeconds); });
}

void ghostFrame(benchmark::State& state)
{
    CourseHarness game;
    LevelDefinition& level = game.defineLevel(kHills);
    game.race(level);
    // The recording must outlast the measurement, or the ghost would come to rest.
    measureWhileDriving(state, game, 2 * kFrames, [] {});
    const std::shared_ptr<Replay> run = game.layer().getRaceReplay();
    game.race(level);
    GhostCar ghost(&game.layer(), run, 1);
    const Vec2 start = ghost.getNode()->getPosition();
    measureWhileDriving(state, game, kFrames, [&] { ghost.step(game.layer().getRaceTime(), kFrameSeconds); });
    require(ghost.getNode()->getPosition().x > start.x + 10, "the ghost did not move");
}

// Keeps the longest time from one frame to the next, in the game thread's CPU time and on the wall. Whatever builds a
// screen falls within one such gap.
struct FrameGaps : Node {
    void update(float) override
    {
        const double now = threadMilliseconds();
        longest = std::max(longest, now - std::exchange(last, now));
        const double wallNow = wallMilliseconds();
        longestOnWall = std::max(longestOnWall, wallNow - std::exchange(lastOnWall, wallNow));
    }
    void restart()
    {
        longest = longestOnWall = 0;
        last = threadMilliseconds();
        lastOnWall = wallMilliseconds();
    }

    double last = threadMilliseconds();
    double longest = 0;
    double lastOnWall = wallMilliseconds();
    double longestOnWall = 0;
};

// The time is the game thread's CPU time, an upper bound: the gap also holds a frame's updates, and now and then its
// drawing. Left out are the rasteriser's threads, which stand in for a GPU, and the waits for the local server, which
// answers from another thread; the slowest gap on the wall, with both, is the counter wall_ms.
void slowestScreen(benchmark::State& state)
{
    files().setAssetRoot(buildFolder() / "assets");
    GameSession game;
    Screens screens;
    for (const auto add : {addSystemScreens, addMenuScreens, addPopupScreens, addCompetitionScreens})
        add(screens);
    // All share one career, and these tap their way through a garage that the others would have changed.
    std::vector<std::pair<std::string, Screens::mapped_type>> inOrder;
    for (const char* name : {"upgrade", "garage_tuning", "customize_driver", "customize_vehicle", "vehicle_purchase"}) {
        inOrder.emplace_back(name, screens.at(name));
        screens.erase(name);
    }
    inOrder.insert(inOrder.end(), screens.begin(), screens.end());
    const Handle<FrameGaps> gaps = make<FrameGaps>();
    gaps->onEnter();
    gaps->scheduleUpdate();

    std::pair<double, std::string> slowest;
    double slowestOnWall = 0;
    std::pair<int, std::string> busiest;
    for (const auto& [name, open] : inOrder) {
        openScreen(game, "main-menu");
        gaps->restart();
        open(game);
        TestDrive::runFor(1);
        slowest = std::max(slowest, {gaps->longest, name});
        slowestOnWall = std::max(slowestOnWall, gaps->longestOnWall);
        frameLoop().draw();
        busiest = std::max(busiest, {renderer().getDrawCallCount(), name});
    }
    gaps->onExit();
    require(slowest.first > 0, "no frame was timed");
    state.SetIterationTime(slowest.first / 1e3);
    state.counters["draw_calls"] = busiest.first;
    state.counters["wall_ms"] = slowestOnWall;
    state.SetLabel("slowest: " + slowest.second + ", most draw calls: " + busiest.second);
}

// Each screen shows for a few seconds at 60 frames a second: the process's CPU time (all threads) per frame, and the
// share of frames that were drawn rather than left on the screen as they were. The time is the mean of the screens.
void menuFrame(benchmark::State& state)
{
    constexpr int kSettleFrames = 120;
    constexpr int kMeasuredFrames = 300;
    constexpr std::pair<const char*, const char*> kScreens[] = {
        {"main-menu", "main_menu"}, {"garage", "garage"}, {"results_cup_race", "results"}};
    files().setAssetRoot(buildFolder() / "assets");
    GameSession game;
    Screens screens;
    for (const auto add : {addSystemScreens, addMenuScreens, addRaceScreens})
        add(screens);
    double totalMilliseconds = 0;
    for (const auto& [screen, counter] : kScreens) {
        openScreen(game, "main-menu");
        screens.at(screen)(game);
        game.runFrames(kSettleFrames);
        int drawn = 0;
        const double start = processMilliseconds();
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            clock::advance(std::chrono::duration<double>(kFrameSeconds));
            drawn += frameLoop().runFrame(kFrameSeconds) ? 1 : 0;
            glFinish();
        }
        const double milliseconds = (processMilliseconds() - start) / kMeasuredFrames;
        totalMilliseconds += milliseconds;
        state.counters[std::string(counter) + "_cpu_ms"] = milliseconds;
        state.counters[std::string(counter) + "_drawn"] = static_cast<double>(drawn) / kMeasuredFrames;
    }
    state.SetIterationTime(totalMilliseconds / std::size(kScreens) / 1e3);
}

void cacheRankBoard(int entries)
{
    for (int first = 0; first < entries; first += kLeaderboardPageRows) {
        const auto page = std::make_shared<Leaderboard>();
        page->set_leaderboardfilter(kGlobalFilter);
        page->set_pageoffset(first / kLeaderboardPageRows);
        page->set_pagestartposition(first + 1);
        for (int index = first; index < first + kLeaderboardPageRows; ++index) {
            LeaderboardItemData& entry = *page->add_leaderboard();
            entry.set_playername("Driver " + std::to_string(index));
            entry.set_points(entries - index);
        }
        LeaderboardManager::getInstance()->rankLeaderboardReceived(page);
    }
}

// Drags from the first entry to the last, so fast that each frame fills every row anew.
void leaderboardScroll(benchmark::State& state)
{
    constexpr int kEntries = 100'000;
    CourseHarness game;
    scenes().replace(Scene::create());
    game.runFrames();
    TrackLeaderboard* board = TrackLeaderboard::create(nullptr);
    scenes().getRunningScene()->addChild(board);
    cacheRankBoard(kEntries);
    game.runFor(1);
    const std::size_t nodes = game.findAll<Node>(board).size();

    const Vec2 from = screenRect(requireVisibleNode("smartView")).center();
    constexpr float kStride = static_cast<float>(kEntries) * LeaderboardRow::kHeight / kFrames;
    input().touchBegan(0, from);
    const double start = wallMilliseconds();
    for (int frame = 1; frame <= kFrames; ++frame) {
        input().touchMoved(0, from + Vec2(0, kStride * frame));
        frameLoop().update(kFrameSeconds); // the clock stands, so the drag adds no flick
    }
    state.SetIterationTime((wallMilliseconds() - start) / kFrames / 1e3);
    input().cancelTouches();

    const std::vector<LeaderboardRow*> rows = game.findAll<LeaderboardRow>(board);
    const auto isLast = [](const LeaderboardRow* row) { return row->isVisible() && row->getIndex() == kEntries - 1; };
    require(std::ranges::any_of(rows, isLast), "the list did not reach its end");
    require(game.findAll<Node>(board).size() == nodes, "scrolling changed the number of nodes");
    state.counters["row_nodes"] = static_cast<double>(rows.size());
}

void reportOwnProcess(benchmark::State& state, const std::string& name)
{
    const std::optional<std::string> output =
        runThisProgramAgain({"--benchmark_format=json", "--benchmark_filter=^" + name + "/"}, kAloneVariable);
    require(output.has_value(), name + " failed");
    const auto report = nlohmann::json::parse(*output, nullptr, false);
    require(report.is_object(), name + " printed no report");
    const auto& run = report.at("benchmarks").at(0);
    state.SetIterationTime(run.at("real_time").get<double>() / 1e6);
    state.SetLabel(run.value("label", ""));
    for (const auto& [counter, value] : run.items()) {
        if (value.is_number() && !kGoogleBenchmarkFields.contains(counter))
            state.counters[counter] = value.get<double>();
    }
}

bool add(const char* name, std::function<void(benchmark::State&)> measure)
{
    const auto run = [=](benchmark::State& state) {
        for (auto _ : state) {
            if (std::getenv(kAloneVariable)) {
                setLogSink([](std::string_view) {});
                measure(state);
            } else {
                reportOwnProcess(state, name);
            }
        }
    };
    return benchmark::RegisterBenchmark(name, run)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

[[maybe_unused]] const bool kRegistered[] = {
    add("CarStep", [](benchmark::State& state) { carStep(state, "jeep"); }),
    add("MinitankStep", [](benchmark::State& state) { carStep(state, "minitank"); }),
    add("GhostFrame", ghostFrame),
    add("SlowestScreen", slowestScreen),
    add("LeaderboardScroll", leaderboardScroll),
    add("MenuFrame", menuFrame),
};

} // namespace
