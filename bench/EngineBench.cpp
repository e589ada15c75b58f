#include "bench/Allocations.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <ctime>

using namespace engine;

namespace {

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// This thread's time inside the driver's draw calls. With no GPU, Mesa runs its vertex stage there.
thread_local double driverSeconds = 0;

// The time is this thread's CPU time for updating and submitting, less the driver's work inside its draw calls, which
// a GPU would do. That work is the counter driver_ms; the rasteriser's threads are in neither. Nothing is created in
// these frames, so they should allocate nothing.
void MovingSprites(benchmark::State& state)
{
    constexpr int kCount = 2000;
    EngineHarness harness;
    harness.openWindow();
    Scene* scene = harness.showScene();
    const std::vector<std::string> frames = spriteFrames().getFrameNames("collectibles.plist");
    for (int i = 0; i < kCount; ++i) {
        Sprite* sprite = Sprite::createWithFrame(spriteFrames().find(frames[i % frames.size()]));
        sprite->setScale(0.1f);
        sprite->setPosition(i % 50 * 19.0f, i / 50 * 16.0f); // NOLINT(bugprone-integer-division): rows of 50
        scene->addChild(sprite);
    }
    frameLoop().runFrame(EngineHarness::kFrameSeconds);
    double driver = 0;
    const long allocationsBefore = allocationsSoFar();
    for (auto _ : state) {
        const double start = threadSeconds();
        const double driverBefore = driverSeconds;
        for (Node* sprite : scene->getChildren())
            sprite->setPositionX(std::fmod(sprite->getPositionX() + 1, 960.0f));
        frameLoop().runFrame(EngineHarness::kFrameSeconds);
        const double inDriver = driverSeconds - driverBefore;
        state.SetIterationTime(threadSeconds() - start - inDriver);
        driver += inDriver;
    }
    const long allocated = allocationsSoFar() - allocationsBefore;
    state.counters["draw_calls"] = renderer().getDrawCallCount();
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["driver_ms"] = driver * 1e3 / iterations;
    state.counters["allocations"] = static_cast<double>(allocated) / iterations;
}
BENCHMARK(MovingSprites)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Stands in for the driver's entry point in this program, and passes each call on to it.
extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    using Entry = void (*)(GLenum, GLsizei, GLenum, const void*);
    static const auto driver = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "glDrawElements"));
    const double start = threadSeconds();
    driver(mode, count, type, indices);
    driverSeconds += threadSeconds() - start;
}
