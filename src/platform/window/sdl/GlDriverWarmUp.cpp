#include "window/sdl/GlDriverWarmUp.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

using OpenDisplay = void* (*)(const char*);
using CloseDisplay = int (*)(void*);
using QueryVersion = int (*)(void*, int*, int*);
using ChooseConfig = void* (*)(void*, int, const int*, int*);
using Free = int (*)(void*);

} // namespace

void GlDriverWarmUp::Start() {
    if (m_Thread.joinable()) return;
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!display || !*display || (driver && *driver && std::strcmp(driver, "x11") != 0)) return;
    m_Thread = std::thread([this] { Run(); });
}

void GlDriverWarmUp::Run() {
    // The names every Linux desktop has: Xlib's and the OpenGL dispatcher's.
    m_X11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    m_Gl = m_X11 ? dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!m_Gl) return;
    auto open = reinterpret_cast<OpenDisplay>(dlsym(m_X11, "XOpenDisplay"));
    auto version = reinterpret_cast<QueryVersion>(dlsym(m_Gl, "glXQueryVersion"));
    auto choose = reinterpret_cast<ChooseConfig>(dlsym(m_Gl, "glXChooseFBConfig"));
    auto free = reinterpret_cast<Free>(dlsym(m_X11, "XFree"));
    if (!open || !version || !choose || !free) return;
    m_Display = open(nullptr);
    if (!m_Display) return;
    int major = 0;
    int minor = 0;
    if (!version(m_Display, &major, &minor)) return;
    // Choosing a configuration makes the driver set up its screen: that loads it.
    int count = 0;
    if (void* configs = choose(m_Display, 0, nullptr, &count)) free(configs);
}

void GlDriverWarmUp::Finish() {
    if (!m_Thread.joinable()) return;
    m_Thread.join();
    if (m_Display) {
        if (auto close = reinterpret_cast<CloseDisplay>(dlsym(m_X11, "XCloseDisplay"))) close(m_Display);
        m_Display = nullptr;
    }
    // The libraries stay: the window uses them.
}

} // namespace platform
