#pragma once

#include "engine/Engine.h"
#include "engine/render/Image.h"

#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop window with its GL context. The mouse is a touch, the wheel scrolls, Escape is the back key, Enter
// presses the main button, minimising is going to the background and closing is quitting.
class Window {
public:
    // Throws std::runtime_error.
    Window(const std::string& title, Size pixels, const ContextAttributes& attributes, bool fullscreen);
    Window(const Window&) = delete;
    ~Window();

    Size getPixelSize() const;
    // As a player who drags its edge does.
    void resize(Size pixels);

    // Runs frames until the engine ends.
    void run(Application& application);
    // Loses the GL context and makes a new one, as a phone does in the background.
    void recreateContext();
    // What was last drawn, without the bars.
    Image readPixels() const;

    // Windows made from now on need no display, and nobody sees them.
    static void chooseOffscreenDriver();
    static void setClipboardText(const std::string& text);
    // Hands the address to the desktop, never to a shell.
    static bool openUrl(const std::string& url);

private:
    void createContext();
    void destroyContext();
    void handle(const SDL_Event& event, Application& application);
    void handleWindowEvent(const SDL_Event& event, Application& application);
    void handlePointerEvent(const SDL_Event& event) const;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool minimised = false;
};

} // namespace engine
