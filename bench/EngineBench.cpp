#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// The time is this thread's: updating and submitting, without the rasteriser's work.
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
        sprite->setPosition(i % 50 * 19.0f, i / 50 * 16.0f);
        scene->addChild(sprite);
    }
    for (auto _ : state) {
        for (Node* sprite : scene->getChildren())
            sprite->setPositionX(std::fmod(sprite->getPositionX() + 1, 960.0f));
        frameLoop().runFrame(EngineHarness::kFrameSeconds);
    }
    state.counters["draw_calls"] = renderer().getDrawCallCount();
}
BENCHMARK(MovingSprites)->Unit(benchmark::kMillisecond);

} // namespace
