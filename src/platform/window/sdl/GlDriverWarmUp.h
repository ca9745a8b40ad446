#pragma once

#include <thread>

namespace platform {

// Loads the X display's OpenGL driver on a thread of its own while the window's toolkit starts on
// this one, and draws one triangle offscreen with it. The driver (with the compiler a software
// rasteriser carries) is tens of milliseconds of libraries to map and set up, and its compiler some
// more the first time it is used; the window's own context finds both done. It asks nothing of the
// game: on a display that isn't X11, or when any step fails, it has done nothing.
class GlDriverWarmUp {
public:
    GlDriverWarmUp() = default;
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;
    ~GlDriverWarmUp() { Finish(); }

    // When a window is about to be opened on an X display (DISPLAY set, SDL not told another driver).
    void Start();
    // Once the window has its context: waits for the thread and lets its display go.
    void Finish();

private:
    void Run();
    void DrawOnce(void* config);

    std::thread m_Thread;
    void* m_X11 = nullptr;      // the libraries the thread opened
    void* m_Gl = nullptr;
    void* m_Display = nullptr;  // its own connection, kept until Finish so the driver stays loaded
};

} // namespace platform
