/*
 * Sets up a hidden SDL window with an OpenGL 3.3 core context and hands the same one to each
 * caller. Shared runs Open on the first call and keeps the outcome in function statics, either the
 * object or the failure text, so later calls repeat it without trying again. Creating the context
 * also makes it current, but a later caller may find another one current and needs MakeCurrent
 * before its own GL calls.
 */
#include "render/gl/OffscreenContext.h"

#include "core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

namespace platform {

// The members are set only once everything has succeeded, and each failure path undoes the earlier
// steps in reverse order, so Shared can call this again on the same object with another driver.
bool OffscreenContext::Open(const char* driver, std::string& error) {
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video (") + (driver ? driver : "default") + "): " + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("offscreen", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = std::string("no OpenGL window on the ") + SDL_GetCurrentVideoDriver() + " video driver: " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context on the ") + SDL_GetCurrentVideoDriver() + " video driver: " + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Epoxy reports the version as major * 10 + minor, so a 3.2 context gives 32 and is refused.
    // The query needs a current context.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    m_Window = window;
    m_Context = context;
    Log::Info("Offscreen OpenGL on the {} video driver: {}", SDL_GetCurrentVideoDriver(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

OffscreenContext* OffscreenContext::Shared(std::string& error) {
    static std::unique_ptr<OffscreenContext> shared;
    static std::string failure;
    if (shared) return shared.get();
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    auto context = std::unique_ptr<OffscreenContext>(new OffscreenContext());
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    std::string first;
    // Without a choice in the environment, the offscreen driver comes first: it needs no display.
    bool opened = context->Open(requested && *requested ? nullptr : "offscreen", first);
    if (!opened && !(requested && *requested)) {
        // Open leaves the hint alone when given null, so the "offscreen" set by the first attempt
        // has to be replaced here.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        std::string second;
        opened = context->Open(nullptr, second);
        if (!opened) first += "; " + second;
    }
    if (!opened) {
        failure = first;
        error = first;
        return nullptr;
    }
    shared = std::move(context);
    return shared.get();
}

void OffscreenContext::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != m_Context) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window), static_cast<SDL_GLContext>(m_Context));
    }
}

} // namespace platform
