/*
 * Maps a backend's name to the class that opens its window. The build decides which single backend
 * exists: the browser one under Emscripten, SDL elsewhere. Names, Prepare and Open each have a
 * version per build and must agree on the name, while the overload taking a width and height is
 * shared and forwards to the placement one.
 */
#include "window/WindowBackend.h"

#ifdef __EMSCRIPTEN__
#include "window/web/WebWindowBackend.h"
#else
#include "window/sdl/GlDriverWarmUp.h"
#include "window/sdl/SdlWindowBackend.h"
#endif

namespace platform {

namespace {

// Gives both builds the same failure: a null window, with the reason in `error`.
std::unique_ptr<WindowBackend> NoSuchBackend(std::string_view name, std::string& error) {
    error = "there is no window backend named \"" + std::string(name) + "\"";
    return nullptr;
}

} // namespace

#ifdef __EMSCRIPTEN__
std::vector<std::string> WindowBackend::Names() { return {"web"}; }

// The page loaded the browser's WebGL before the game began.
std::shared_ptr<void> WindowBackend::Prepare(std::string_view) { return nullptr; }

// The browser's window is the page's canvas: it has the page's size and place.
std::unique_ptr<WindowBackend> WindowBackend::Open(std::string_view name, Engine& engine, const WindowPlacement&,
                                                   std::string& error) {
    if (name == "web") return WebWindowBackend::Open(engine, error);
    return NoSuchBackend(name, error);
}
#else
std::vector<std::string> WindowBackend::Names() { return {"sdl"}; }

std::shared_ptr<void> WindowBackend::Prepare(std::string_view name) {
    if (name != "sdl") return nullptr;
    // Returned as shared_ptr<void>, it still runs GlDriverWarmUp's own destructor when the last
    // holder lets go, so callers need not know the type.
    auto warmUp = std::make_shared<GlDriverWarmUp>();
    warmUp->Start();
    return warmUp;
}

std::unique_ptr<WindowBackend> WindowBackend::Open(std::string_view name, Engine& engine, const WindowPlacement& placement,
                                                   std::string& error) {
    if (name == "sdl") return SdlWindowBackend::Open(engine, placement, error);
    return NoSuchBackend(name, error);
}
#endif

std::unique_ptr<WindowBackend> WindowBackend::Open(std::string_view name, Engine& engine, int width, int height,
                                                   std::string& error) {
    // Fields other than the size keep WindowPlacement's defaults.
    WindowPlacement placement;
    placement.width = width;
    placement.height = height;
    return Open(name, engine, placement, error);
}

} // namespace platform
