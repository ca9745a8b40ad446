/*
 * Asks the X server directly about a window SDL created, and moves it past SDL. Of borrows SDL's
 * display connection and window id, and the other methods send Xlib requests through that pair, so
 * the SDL window must outlive this object. Built without VR_HAVE_X11, Of returns null and the rest
 * are stubs.
 */
#include "window/sdl/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(VR_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

#if defined(VR_HAVE_X11)

struct X11Window::Handles {
    Display* display = nullptr;
    Window window = 0;
};

std::unique_ptr<X11Window> X11Window::Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling info, so it must be set first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto handles = std::make_unique<Handles>();
    handles->display = info.info.x11.display;
    handles->window = info.info.x11.window;
    return std::unique_ptr<X11Window>(new X11Window(std::move(handles)));
}

glm::ivec2 X11Window::Size() const {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(m_Handles->display, m_Handles->window, &root, &x, &y, &width, &height, &border, &depth)) return {0, 0};
    return {static_cast<int>(width), static_cast<int>(height)};
}

bool X11Window::HasWindowManager() const {
    Display* display = m_Handles->display;
    // True means look up without creating: None proves no client ever named this atom.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                  &after, &data);
    // A missing property also returns Success, but with type None and count 0, so all three are
    // checked.
    bool found = read == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

void X11Window::Cover(int x, int y, int width, int height) const {
    XMoveResizeWindow(m_Handles->display, m_Handles->window, x, y, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    XRaiseWindow(m_Handles->display, m_Handles->window);
    // Waits until the server has processed both requests, instead of leaving them in Xlib's
    // buffer.
    XSync(m_Handles->display, False);
}

#else

struct X11Window::Handles {};

std::unique_ptr<X11Window> X11Window::Of(SDL_Window*) { return nullptr; }
glm::ivec2 X11Window::Size() const { return {0, 0}; }
bool X11Window::HasWindowManager() const { return true; }
void X11Window::Cover(int, int, int, int) const {}

#endif

X11Window::X11Window(std::unique_ptr<Handles> handles) : m_Handles(std::move(handles)) {}

// Defined here, where Handles is complete; the display stays open because SDL owns it.
X11Window::~X11Window() = default;

} // namespace platform
