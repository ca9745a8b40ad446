#pragma once

#include "render/RenderBackend.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// OpenGL 3.3 core backends. The window one draws with the context current on this thread (the
// window backend's) and calls `present` to show a frame; it also captures through an image of its
// own. The offscreen one makes a hidden context of its own: SDL's offscreen video driver (EGL, no
// display needed) unless SDL_VIDEODRIVER names another, then the default driver (an X server such as
// Xvfb). None, with the reason in `error`, when that fails.
std::unique_ptr<RenderBackend> CreateGlWindowBackend(std::function<void()> present, std::string& error);
std::unique_ptr<RenderBackend> CreateGlOffscreenBackend(std::string& error);

} // namespace platform
