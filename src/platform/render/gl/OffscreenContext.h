#pragma once

#include <string>

namespace platform {

// A hidden SDL window with an OpenGL 3.3 core context, made once per process on first use and kept
// until the process ends (making one costs tens of milliseconds).
class OffscreenContext {
public:
    // The process's offscreen context, or none with the reason.
    static OffscreenContext* Shared(std::string& error);
    void MakeCurrent();

private:
    OffscreenContext() = default;
    bool Open(const char* driver, std::string& error);

    void* m_Window = nullptr;   // SDL_Window
    void* m_Context = nullptr;  // SDL_GLContext
};

} // namespace platform
