/*
 * Owns the SDL window and its OpenGL ES 2 context, and runs the main loop. run() takes events from
 * SDL, and handle() turns them into calls on the input, the display and the application; then the
 * frame loop runs a frame, which is swapped to the screen only if something was drawn. A pacer
 * measures the time between frames and sleeps where vertical sync does not do the waiting. The
 * context can be replaced while the window stays, and an offscreen window can be replaced while
 * the context stays.
 */
#include "engine/desktop/Window.h"

#include "engine/Display.h"
#include "engine/Events.h"
#include "engine/input/Input.h"
#include "engine/render/Gl.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

using Seconds = std::chrono::duration<float>;

// After a stall of three seconds the game moves on by only 0.1, not by one huge step.
constexpr float kLongestFrameSeconds = 0.1f;
// The left mouse button acts as one more finger, under this id.
constexpr int kMouseTouchId = -1;

// Several keys may stand for the same one, such as both Enter keys. Keys not listed here are
// ignored.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},    {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},           {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_p, Key::P},
};

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// Must run before the window is created, because SDL chooses the window's pixel format by these
// values.
void requestContext(const ContextAttributes& attributes)
{
    const std::pair<SDL_GLattr, int> wanted[] = {
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
        {SDL_GL_CONTEXT_MINOR_VERSION, 0},
        {SDL_GL_RED_SIZE, attributes.red},
        {SDL_GL_GREEN_SIZE, attributes.green},
        {SDL_GL_BLUE_SIZE, attributes.blue},
        {SDL_GL_ALPHA_SIZE, attributes.alpha},
        {SDL_GL_DEPTH_SIZE, attributes.depth},
        {SDL_GL_STENCIL_SIZE, attributes.stencil},
    };
    for (const auto& [attribute, value] : wanted)
        SDL_GL_SetAttribute(attribute, value);
}

void handleKeyEvent(const SDL_KeyboardEvent& event)
{
    const auto* entry = std::ranges::find(kKeys, event.keysym.sym, &std::pair<SDL_Keycode, Key>::first);
    if (entry == std::end(kKeys))
        return;
    // Repeats from a held key are dropped, except for Backspace while text is being entered.
    if (event.state == SDL_RELEASED)
        input().keyReleased(entry->second);
    else if (!event.repeat || (entry->second == Key::Backspace && input().getTextReceiver()))
        input().keyPressed(entry->second);
}

// Makes up for a missing vertical sync, which shows as frames that take next to no time to present.
class Pacer {
public:
    float beginFrame()
    {
        const auto now = std::chrono::steady_clock::now();
        // Measures from the start of the previous frame to the start of this one, and notes the
        // new start in the same step.
        return std::min(Seconds(now - std::exchange(frameStart, now)).count(), kLongestFrameSeconds);
    }

    void waitForNextFrame(bool synced) const
    {
        constexpr float kFastestDisplaySeconds = 1.0f / 250;
        // With vsync the swap has already waited, and this merely limits the rate to 250 frames a
        // second, 4 ms each. Otherwise the frame loop's own interval applies. Both count from the
        // start of the frame, so a frame that took longer does not sleep at all.
        const Seconds interval(synced ? kFastestDisplaySeconds : frameLoop().getFrameInterval());
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::nanoseconds>(interval));
    }

private:
    std::chrono::steady_clock::time_point frameStart = std::chrono::steady_clock::now();
};

} // namespace

Window::Window(const std::string& title, Size pixels, const ContextAttributes& attributes, bool fullscreen)
{
    // Otherwise SDL would also report touches as mouse events, and each touch would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL_GetHint() also sees the environment variable, so an offscreen driver that was asked for
    // in either way is accepted below.
    const bool driverChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        fail("no display");
    // Left to itself SDL falls back to drawing where nobody can see it.
    if (!driverChosen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen")
        throw std::runtime_error("no display to open a window on");

    requestContext(attributes);
    // Fullscreen takes the size of the first display. If that cannot be read, the requested size
    // stays.
    if (SDL_DisplayMode desktop; fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        pixels = {static_cast<float>(desktop.w), static_cast<float>(desktop.h)};
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixels.width,
                              pixels.height, flags);
    if (!window)
        fail("no OpenGL ES 2 window");
    createContext();
}

Window::~Window()
{
    // The context goes before the window it draws to, and the video system last.
    destroyContext();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::createContext()
{
    // SDL makes the new context current, which the calls below rely on: the swap interval and the
    // built-in programs belong to the current context.
    context = SDL_GL_CreateContext(window);
    if (!context)
        fail("no OpenGL ES 2 context");
    SDL_GL_SetSwapInterval(1);
    gl::contextCreated();
    programs().rebuildBuiltIns();
}

void Window::destroyContext()
{
    gl::contextDestroyed();
    SDL_GL_DeleteContext(std::exchange(context, nullptr));
}

void Window::recreateContext()
{
    // Has to happen while the old context still holds the pixels. The event goes out last, when
    // its receivers can already use the new context.
    Texture::saveDrawnTextures();
    destroyContext();
    createContext();
    events().send(kRendererRecreatedEvent);
}

Size Window::getPixelSize() const
{
    int width = 0;
    int height = 0;
    // Asks for pixels, which may differ from the window's own units on a dense display.
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Window::resize(Size pixels)
{
    const int width = static_cast<int>(pixels.width);
    const int height = static_cast<int>(pixels.height);
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        // Its drawing surface keeps its first size, so the context moves to a new one, textures and all.
        SDL_Window* resized =
            SDL_CreateWindow(SDL_GetWindowTitle(window), 0, 0, width, height, SDL_GetWindowFlags(window));
        // The context moves to the new window before the old one is destroyed, so it always has a
        // window to draw to.
        if (!resized || SDL_GL_MakeCurrent(resized, context) != 0)
            fail("no window of that size");
        SDL_DestroyWindow(std::exchange(window, resized));
    } else {
        SDL_SetWindowSize(window, width, height);
    }
    // Fits the display at once instead of waiting for a size event to be polled.
    display().fitToWindow(getPixelSize());
}

Image Window::readPixels() const
{
    // Reads only the viewport, without any borders around it.
    const Rect& area = display().getViewport();
    return Image::readFrameBuffer(area.x, area.y, area.width, area.height);
}

void Window::run(Application& application)
{
    // Software renderers accept a swap interval and then do not wait.
    const std::string_view rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Decides whether the swap can be trusted to wait; if not, the pacer does all the waiting.
    const bool synced = SDL_GL_GetSwapInterval() != 0 && !rendererName.starts_with("llvmpipe");
    Pacer pacer;
    while (!frameLoop().isEnding()) {
        SDL_Event event;
        // While the loop is not running this blocks until an event comes, instead of spinning. The
        // rest of the queue is then polled, and since any handler may change the state, it is
        // checked again before a frame is run.
        if (!frameLoop().isRunning() && SDL_WaitEvent(&event))
            handle(event, application);
        while (!frameLoop().isEnding() && SDL_PollEvent(&event))
            handle(event, application);
        if (!frameLoop().isRunning() || frameLoop().isEnding())
            continue;
        // An unchanged frame is not drawn: the window goes on showing it, and the swap cannot wait for vsync.
        const bool drawn = frameLoop().runFrame(pacer.beginFrame());
        if (drawn)
            SDL_GL_SwapWindow(window);
        // A frame that was not drawn had no swap to wait in, so it sleeps for the full interval
        // even with vsync.
        pacer.waitForNextFrame(synced && drawn);
    }
}

void Window::handle(const SDL_Event& event, Application& application)
{
    switch (event.type) {
    case SDL_QUIT:
        // The application hears of it before the loop ends; after that, run() handles no further
        // events.
        application.onQuit();
        frameLoop().end();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event, application);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKeyEvent(event.key);
        break;
    case SDL_TEXTINPUT:
        input().textTyped(event.text.text);
        break;
    default:
        handlePointerEvent(event);
    }
}

void Window::handleWindowEvent(const SDL_Event& event, Application& application)
{
    // What the window shows may have been lost or cut, so the next frame is drawn whole.
    renderer().redrawNextFrame();
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        display().fitToWindow(getPixelSize());
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        input().cancelTouches();
        // The flag pairs the two calls: a second minimise event in a row reports nothing, and
        // neither does a restore or maximise of a window that was not minimised.
        if (!std::exchange(minimised, true))
            application.onEnterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (std::exchange(minimised, false))
            application.onEnterForeground();
        break;
    default:
        break;
    }
}

void Window::handlePointerEvent(const SDL_Event& event) const
{
    const auto mouse = [](int x, int y) { return display().windowToDesign(Vec2(x, y)); };
    const auto finger = [&] {
        // SDL gives finger positions as fractions of the window, so 0.5 in a width of 1280 becomes
        // 640.
        return display().windowToDesign(Vec2(event.tfinger.x, event.tfinger.y) * getPixelSize().toVec());
    };
    const auto fingerId = [&] { return static_cast<int>(event.tfinger.fingerId); };

    // Only the left button begins and ends a touch, but motion is passed on with no button held
    // too, so touchMoved() can come without a touchBegan().
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
        input().touchBegan(kMouseTouchId, mouse(event.button.x, event.button.y));
    else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT)
        input().touchEnded(kMouseTouchId, mouse(event.button.x, event.button.y));
    else if (event.type == SDL_MOUSEMOTION)
        input().touchMoved(kMouseTouchId, mouse(event.motion.x, event.motion.y));
    else if (event.type == SDL_MOUSEWHEEL)
        input().wheelTurned(mouse(event.wheel.mouseX, event.wheel.mouseY),
                            {event.wheel.preciseX, event.wheel.preciseY});
    else if (event.type == SDL_FINGERDOWN)
        input().touchBegan(fingerId(), finger());
    else if (event.type == SDL_FINGERUP)
        input().touchEnded(fingerId(), finger());
    else if (event.type == SDL_FINGERMOTION)
        input().touchMoved(fingerId(), finger());
}

void Window::chooseOffscreenDriver()
{
    // Call it before a Window is made, since the driver is chosen when the video system starts.
    // The override priority wins over the environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Nothing polls for the quit event into which SDL would turn a signal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void Window::setClipboardText(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

bool Window::openUrl(const std::string& url)
{
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace engine
