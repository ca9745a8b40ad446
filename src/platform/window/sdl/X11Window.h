#pragma once

#include <glm/glm.hpp>

#include <memory>

struct SDL_Window;

namespace platform {

// What the X server itself says of an SDL window, where SDL only says what it expects: the window's
// real size (SDL takes a fullscreen window to have the display's size as soon as it asks for it,
// whether or not a window manager makes it so), whether a window manager runs at all, and a way to
// cover the display without one. None on another video driver than X11's.
class X11Window {
public:
    static std::unique_ptr<X11Window> Of(SDL_Window* window);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // The window's inside in pixels, as the X server has it now: the size of what OpenGL draws into.
    glm::ivec2 Size() const;
    // A window manager has announced itself on the screen (_NET_SUPPORTING_WM_CHECK).
    bool HasWindowManager() const;
    // Places the window over that area of the screen at once, as only a window manager would otherwise.
    void Cover(int x, int y, int width, int height) const;

private:
    struct Handles;
    explicit X11Window(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> m_Handles;
};

} // namespace platform
