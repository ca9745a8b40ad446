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
using CreateContext = void* (*)(void*, void*, int, void*, int);
using CreatePbuffer = unsigned long (*)(void*, void*, const int*);
using MakeCurrent = int (*)(void*, unsigned long, unsigned long, void*);
using DestroyContext = void (*)(void*, void*);
using DestroyPbuffer = void (*)(void*, unsigned long);
using Begin = void (*)(unsigned);
using Vertex = void (*)(float, float);
using End = void (*)();
using GlFinish = void (*)();

// GLX's and OpenGL's numbers for what the warm-up asks (glx.h, gl.h): a configuration that draws into
// an offscreen buffer of colours, and triangles.
constexpr int k_DrawableType = 0x8010;
constexpr int k_PbufferBit = 0x4;
constexpr int k_RenderType = 0x8011;
constexpr int k_RgbaBit = 0x1;
constexpr int k_RgbaType = 0x8014;
constexpr int k_PbufferWidth = 0x8041;
constexpr int k_PbufferHeight = 0x8040;
constexpr unsigned k_Triangles = 0x0004;

template <class Function>
Function Find(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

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
    auto open = Find<OpenDisplay>(m_X11, "XOpenDisplay");
    auto version = Find<QueryVersion>(m_Gl, "glXQueryVersion");
    auto choose = Find<ChooseConfig>(m_Gl, "glXChooseFBConfig");
    auto free = Find<Free>(m_X11, "XFree");
    if (!open || !version || !choose || !free) return;
    m_Display = open(nullptr);
    if (!m_Display) return;
    int major = 0;
    int minor = 0;
    if (!version(m_Display, &major, &minor)) return;
    // Choosing a configuration makes the driver set up its screen: that loads it.
    const int wanted[] = {k_DrawableType, k_PbufferBit, k_RenderType, k_RgbaBit, 0};
    int count = 0;
    void** configs = static_cast<void**>(choose(m_Display, 0, wanted, &count));
    if (!configs) return;
    if (count > 0) DrawOnce(configs[0]);
    free(configs);
}

void GlDriverWarmUp::DrawOnce(void* config) {
    // One triangle into a small offscreen buffer: a software rasteriser then sets up its compiler (the
    // first shader costs it milliseconds) here rather than in the window's first frame.
    auto create = Find<CreateContext>(m_Gl, "glXCreateNewContext");
    auto buffer = Find<CreatePbuffer>(m_Gl, "glXCreatePbuffer");
    auto current = Find<MakeCurrent>(m_Gl, "glXMakeContextCurrent");
    auto destroy = Find<DestroyContext>(m_Gl, "glXDestroyContext");
    auto drop = Find<DestroyPbuffer>(m_Gl, "glXDestroyPbuffer");
    auto begin = Find<Begin>(m_Gl, "glBegin");
    auto vertex = Find<Vertex>(m_Gl, "glVertex2f");
    auto end = Find<End>(m_Gl, "glEnd");
    auto finish = Find<GlFinish>(m_Gl, "glFinish");
    if (!create || !buffer || !current || !destroy || !drop || !begin || !vertex || !end || !finish) return;
    void* context = create(m_Display, config, k_RgbaType, nullptr, 1);
    if (!context) return;
    const int size[] = {k_PbufferWidth, 16, k_PbufferHeight, 16, 0};
    unsigned long surface = buffer(m_Display, config, size);
    if (surface && current(m_Display, surface, surface, context)) {
        begin(k_Triangles);
        vertex(-1.0f, -1.0f);
        vertex(1.0f, -1.0f);
        vertex(0.0f, 1.0f);
        end();
        finish();
        current(m_Display, 0, 0, nullptr);
    }
    if (surface) drop(m_Display, surface);
    destroy(m_Display, context);
}

void GlDriverWarmUp::Finish() {
    if (!m_Thread.joinable()) return;
    m_Thread.join();
    if (m_Display) {
        if (auto close = Find<CloseDisplay>(m_X11, "XCloseDisplay")) close(m_Display);
        m_Display = nullptr;
    }
    // The libraries stay: the window uses them.
}

} // namespace platform
