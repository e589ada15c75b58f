#pragma once

// The engine: a small 2D scene graph with a frame loop, on SDL, OpenGL ES 2 and OpenAL. It knows nothing of the game.
//
//   scene/    nodes, sprites, labels, particles, cameras, the scene stack and the scheduler
//   render/   the batching renderer, textures, atlases, shader programs, fonts and render targets
//   actions/  timed changes of a node
//   input/    touch, key and text dispatch
//   io/       files, settings, clocks, the log, HTTP
//   desktop/  the window and its event loop
//   ui/, layout/, audio/, physics/
//
// Each service is reached through a function beside its class (scheduler(), files(), scenes(), ...). They are made on
// first use and never destroyed, so the game's singletons may use them at any time. A frame is: posted tasks, per-frame
// updates, actions, timers, a pending scene change, drawing, and draining the release pool.

#include "engine/Geometry.h"

#include <functional>
#include <string>

namespace engine {

// Sent through events() when the GL context has been made anew.
inline const std::string kRendererRecreatedEvent = "event_renderer_recreated";

// Bits per pixel that the GL context must have.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

// What the engine drives. All calls come on the game thread.
class Application {
public:
    virtual ~Application() = default;

    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    virtual ContextAttributes getContextAttributes() const = 0;
    // The window is being closed. The engine ends after this frame.
    virtual void onQuit() = 0;
};

class FrameLoop {
public:
    // A stopped loop runs no timers and no posted tasks. The first frame after starting it again takes no time.
    void start();
    void stop() { running = false; }
    bool isRunning() const { return running; }

    // Ends the program when the current frame is over.
    void end() { ending = true; }
    bool isEnding() const { return ending; }

    void setFrameInterval(float seconds) { frameInterval = seconds; }
    float getFrameInterval() const { return frameInterval; }

    // One whole frame; nothing while the loop is stopped. It is drawn only when it would look otherwise than the last
    // one drawn, and returns whether the screen was drawn during it, by the frame or by a read of the screen.
    bool runFrame(float dt);
    // A frame without its drawing.
    void update(float dt);
    // Draws the running scene, also when nothing has changed, as a read of the screen needs.
    void draw();

    // Saves the next frame as a PNG file; a relative path lies in the writable folder.
    void captureScreen(const std::string& path, std::function<void(bool succeeded, const std::string& path)> done);

    // Destroys the scenes and everything that is still scheduled. Call it while the game's services exist.
    void shutDown();

private:
    bool drawScene(bool always);

    bool running = true;
    bool ending = false;
    bool skipElapsedTime = false;
    int framesDrawn = 0;
    float frameInterval = 1.0f / 60.0f;
};

FrameLoop& frameLoop();

} // namespace engine
