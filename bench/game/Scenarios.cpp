/*
 * Holds the scenarios that the game benchmarks run, and the clocks and process launcher that they
 * share. runScenario picks a scenario by name; it drives a real game session or course frame by
 * frame and returns named figures. The race scenarios record a run with the autopilot, then race
 * against ghosts of it, and time only chosen frames. Whatever goes wrong is thrown as a
 * runtime_error, so a scenario that did not get where it should gives no figures.
 */
#include "bench/game/Scenarios.h"

#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "core/DataManager.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneStack.h"
#include "progress/PlayerInfo.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "tests/support/CourseHarness.h"
#include "tests/support/Paths.h"
#include "tools/autopilot/TestDrive.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

constexpr float kFrameSeconds = GameSession::kFrameSeconds;
constexpr std::size_t kGhosts = 3;

constexpr const char* kGentleLevel = R"json({
    "algorithm": {"expr": "0.6 * sin(x / 12)"},
    "blocks": [{"id": "dunes", "type": "algorithm", "length": 45, "lengthVar": 10, "weight": 3},
               {"id": "ranch", "type": "algorithm", "length": 28, "lengthVar": 4}]})json";

double millisecondsOf(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The first two numbers in statm are the total and the resident size, in pages: 51200 resident
// pages of 4096 bytes make 200 MiB.
double residentMiB()
{
    double size = 0;
    double pages = 0;
    std::ifstream("/proc/self/statm") >> size >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Collects the sum, the maximum and the number of timed calls, each on the clock that the caller
// names. Without any call the mean is 0, not a division by zero.
struct Timings {
    double total = 0;
    double worst = 0;
    int count = 0;

    template <class Work>
    void time(clockid_t clock, Work work)
    {
        const double start = millisecondsOf(clock);
        work();
        const double taken = millisecondsOf(clock) - start;
        total += taken;
        worst = std::max(worst, taken);
        ++count;
    }
    double mean() const { return total / std::max(count, 1); }
};

// glFinish waits until the GL has carried out the frame, so a timer around this call includes the
// drawing and not just its submission.
void drawAndFinish()
{
    frameLoop().draw();
    glFinish();
}

// Draws a frame and counts the fragments that it writes, per pixel of the screen. Each fragment that passes the depth
// test raises its pixel's stencil by one; then a quad over the screen that passes only where the stencil has reached
// a level shows how many pixels did, and the counts of all levels add up to the fragments.
double fragmentsPerPixel()
{
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    drawAndFinish();

    // From here on the stencil is only read, so the quads below do not change what they count.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Neither depth nor scissor may hide part of the quad, or pixels would be missed.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    gl::setBlend(Blend::Off);
    programs().find(kColorProgram)->use(Mat4()); // outside a view, the projection is the identity
    const Quad screen = makeQuad({-1, -1, 2, 2}, {}, {255, 255, 255, 255});
    // With no buffer bound, the pointers below are addresses in this process's memory, so the quad
    // must live until the last draw.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl::enableAttributes(gl::kPositionFlag | gl::kColorFlag);
    glVertexAttribPointer(gl::kPositionLocation, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &screen[0].position);
    glVertexAttribPointer(gl::kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &screen[0].color);
    const Rect& area = display().getViewport();
    double fragments = 0;
    // Three pixels with stencils 3, 1 and 0 give 2 at level 1, then 1 at level 2 and 1 at level 3:
    // 4 fragments in all. GL_INCR stops at 255, which is also the last level.
    for (int level = 1; level <= 0xff; ++level) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glStencilFunc(GL_LEQUAL, level, 0xff);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        const Image reached = Image::readFrameBuffer(area.x, area.y, area.width, area.height);
        const auto count = std::ranges::count_if(reached.pixels, [](Color4 pixel) { return pixel.r > 127; });
        // A pixel that reaches a higher level also reaches this one, so nothing is left to count.
        if (count == 0)
            break;
        fragments += static_cast<double>(count);
    }
    glDisable(GL_STENCIL_TEST);
    return fragments / (area.width * area.height);
}

// Gives the moment of the first frame. The clocks are held, so this is the work alone, without a transition's time.
Figures startUp(const std::string& dataFolder, bool isNewPlayer)
{
    files().setAssetRoot(buildFolder() / "assets");
    LaunchOptions options;
    options.dataFolder = dataFolder;
    options.server = "none";
    GameSession session(options);
    // Set after the session exists and before it launches, so that the launch leads to the main
    // menu and not into a race.
    if (!isNewPlayer)
        DataManager::getInstance()->set("welcomeNewPlayerDone", true);
    session.launch();
    const std::string wanted = isNewPlayer ? "game_scene" : "main_menu";
    for (float time = 0; !scenes().getRunningScene() || scenes().getRunningScene()->getName() != wanted;
         time += kFrameSeconds) {
        // This is game time, added up frame by frame, and not time on the wall.
        if (time > GameSession::kPatienceSeconds)
            throw std::runtime_error("the game did not reach " + wanted);
        TestDrive::runFor(kFrameSeconds);
    }
    drawAndFinish();
    return {{"first_frame_at", wallMilliseconds()}};
}

// Lets the autopilot drive up to x with the tank kept full. `frame` runs each frame.
template <class Frame>
void drive(CourseHarness& game, Autopilot& pilot, float x, Frame frame)
{
    // Far slower than any car that is not stuck.
    const float limitSeconds = game.layer().getRaceTime() + GameSession::kPatienceSeconds + x;
    while (game.layer().getPlayerCarX() < x) {
        if (game.car().isDriverDead() || game.layer().getRaceTime() > limitSeconds)
            throw std::runtime_error("the car did not get through " + game.layer().getLevelId());
        // Controls and fuel are set first; then the callback has to run update(), as every
        // caller's does, or the car would not advance and the loop would not end.
        pilot.drive(game.layer(), kFrameSeconds);
        game.car().refuel();
        frame();
    }
}

void update()
{
    frameLoop().update(kFrameSeconds);
}

// Drives the level once, and starts it again against three ghosts of that run.
void raceOwnGhosts(CourseHarness& game, LevelDefinition& level, float distance)
{
    Autopilot pilot;
    game.race(level);
    drive(game, pilot, distance, update);
    // The list repeats one recording. It is fetched from the old race's layer before the new race
    // begins, because arguments are evaluated before the call.
    game.race(level, ReplayList(kGhosts, game.layer().getRaceReplay()));
    if (game.layer().getGhosts().size() != kGhosts)
        throw std::runtime_error("the ghosts did not appear");
}

// Measures the mean update between two distances. For 9000 to 11000 the recording goes on to
// 11050, so the ghosts still have track ahead of them at the end. The second run then covers the
// first 9000 untimed. Bodies and nodes are counted where the car stops.
Figures raceUpdate(float from, float to)
{
    CourseHarness game;
    raceOwnGhosts(game, game.defineLevel(kGentleLevel), to + 50);
    Autopilot pilot;
    Timings frames;
    drive(game, pilot, from, update);
    drive(game, pilot, to, [&] { frames.time(CLOCK_THREAD_CPUTIME_ID, update); });
    return {{"ms", frames.mean()},
            {"worst_ms", frames.worst},
            {"bodies", game.layer().getWorld()->GetBodyCount()},
            {"nodes", game.findAll<Node>().size()}};
}

// Each figure is that of the world where it is highest.
Figures raceFrame()
{
    constexpr float kDistance = 80;
    constexpr int kFramesPerSample = 4;
    CourseHarness game;
    Figures worst;
    // A name that is not there yet starts at 0, which is below or equal to every figure here.
    const auto raise = [&worst](const char* name, double value) { worst[name] = std::max(worst[name], value); };
    for (const WorldDefinition* world : WorldManager::getInstance()->getDefinitions()) {
        raceOwnGhosts(game, *world->getDistanceLevel(), kDistance + 20);
        // One frame is drawn off the clock, so work done only at the first drawing does not count
        // in the samples.
        drawAndFinish();
        Autopilot pilot;
        Timings frames;
        Timings processTime;
        int frame = 0;
        drive(game, pilot, kDistance, [&] {
            // Three frames in four are only updated, which moves the car through more of the world
            // for the same number of drawings.
            if (++frame % kFramesPerSample != 0)
                return update();
            // One frame on two clocks: the outer timer takes the CPU time of all threads, the
            // inner one the time on the wall. With several threads at work, cpu_ms can therefore
            // exceed ms.
            processTime.time(CLOCK_PROCESS_CPUTIME_ID,
                             [&] { frames.time(CLOCK_MONOTONIC, [] { update(), drawAndFinish(); }); });
            raise("draw_calls", renderer().getDrawCallCount());
        });
        raise("ms", frames.mean());
        raise("cpu_ms", processTime.mean());
        // Before the fragments are counted: that draws with stencil states that no race uses, and the GL keeps the
        // code that it built for them.
        raise("rss_mib", residentMiB());
        raise("fragments_per_pixel", fragmentsPerPixel());
    }
    return worst;
}

// The tutorial, which brings three ghosts, again and again.
Figures raceLoad()
{
    CourseHarness game;
    LevelDefinition* level = LevelManager::getInstance()->getLevelDefinitionByFilename("tutorial.json");
    Timings loads;
    // The argument is a total, as the count lives on between calls: residentAfter(50) after
    // residentAfter(5) loads 45 more races. The memory is read after the last of them has been
    // drawn.
    const auto residentAfter = [&](int races) {
        while (loads.count < races) {
            loads.time(CLOCK_MONOTONIC, [level] {
                PlayerInfo::instance->currentRace = RaceInfo::createTutorialRace(level);
                PlayerInfo::instance->currentRace->fetchTutorialRaceGhosts(level->starCriteria);
                scenes().replace(GameScene::create());
                update();
                // Only ghosts that have not appeared yet are shown: with one there already, this
                // asks for 1 and 2.
                for (int i = std::ssize(GameContentLayer::mInstance->getGhosts()); i < static_cast<int>(kGhosts); ++i)
                    GameContentLayer::mInstance->showGhost(i);
            });
            drawAndFinish();
        }
        return residentMiB();
    };
    const double early = residentAfter(5);
    const double late = residentAfter(50);
    // A ratio near 1 means that loading does not pile up memory: 300 MiB growing to 330 gives 1.1.
    // The mean covers all 50 loads.
    return {{"ms", loads.mean()}, {"rss_50_over_5", late / early}};
}

// Inside single quotes the shell takes everything literally except the quote itself, so that one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? "'\\''" : std::string(1, c);
    return quoted + "'";
}

} // namespace

// Returns what the child printed on standard output, or nothing if it could not start or did not
// exit with 0. Its error messages are not captured and go where this program's own do. The flag
// becomes an environment variable for that one command; it is not quoted, so it must be a plain
// name.
std::optional<std::string> runThisProgramAgain(const std::vector<std::string>& arguments, const char* flag)
{
    std::string command = flag ? std::string(flag) + "=1 " : "";
    // The link is resolved here because in the shell /proc/self would be another process.
    command += shellQuoted(std::filesystem::read_symlink("/proc/self/exe"));
    for (const std::string& argument : arguments)
        command += ' ' + shellQuoted(argument);
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return std::nullopt;
    std::string printed;
    char buffer[4096];
    // Reads to the end before closing, so that a child with much to print is not cut off.
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        printed.append(buffer, count);
    if (pclose(output) != 0)
        return std::nullopt;
    return printed;
}

// The monotonic clock is common to all processes on the machine, which lets a parent subtract its
// own reading from a child's.
double wallMilliseconds()
{
    return millisecondsOf(CLOCK_MONOTONIC);
}

double threadMilliseconds()
{
    return millisecondsOf(CLOCK_THREAD_CPUTIME_ID);
}

double processMilliseconds()
{
    return millisecondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

Figures runScenario(const std::string& name, const std::string& dataFolder)
{
    setLogSink([](std::string_view) {});
    // The lambdas refer to the caller's dataFolder, which is sound because the chosen one runs
    // before this function returns.
    const std::map<std::string, std::function<Figures()>> scenarios{
        {"FirstStart", [&] { return startUp(dataFolder, true); }},
        {"WarmStart", [&] { return startUp(dataFolder, false); }},
        {"RaceLoad", raceLoad},
        {"RaceUpdate", [] { return raceUpdate(0, 2000); }},
        {"RaceUpdateFar", [] { return raceUpdate(9000, 11000); }},
        {"RaceFrame", raceFrame},
    };
    const auto found = scenarios.find(name);
    if (found == scenarios.end())
        throw std::runtime_error("there is no scenario " + name);
    return found->second();
}
