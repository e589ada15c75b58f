#pragma once

#include "engine/Engine.h"
#include "engine/io/TempFolder.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

// The engine without a display or a sound card: the built assets in their HD form, a fresh data folder and held clocks.
// The engine's services are never reset, so each test needs a process of its own, as CTest gives it.
class EngineHarness : public LogCapture {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr std::int64_t kStartTime = 1'800'000'000;

    EngineHarness();
    ~EngineHarness();

    // Needed for drawing only. At 640 pixels high, a pixel is a point.
    void openWindow(engine::Size pixels = {960, 640});
    // An empty scene that is already running.
    engine::Scene* showScene();

    // Frames are not drawn; both clocks move with them.
    void runFrames(int count = 1);
    void runFor(float seconds);
    void tap(engine::Vec2 location);
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.2f);

    // Draws the running scene.
    engine::Image capture();
    engine::Color4 colorAt(engine::Vec2 location);

    // A file that is found before the built asset of the same name.
    std::string writeAsset(const std::string& name, std::string_view content);

    engine::TempFolder dataFolder;

private:
    engine::TempFolder assetFolder;
};

class EngineTest : public testing::Test, public EngineHarness {};

// Every channel but alpha is within a few steps.
testing::AssertionResult looksLike(engine::Color4 actual, engine::Color3 expected, int tolerance = 3);
