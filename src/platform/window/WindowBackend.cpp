#include "window/WindowBackend.h"

#include "window/sdl/GlDriverWarmUp.h"
#include "window/sdl/SdlWindowBackend.h"

namespace platform {

std::vector<std::string> WindowBackend::Names() { return {"sdl"}; }

std::shared_ptr<void> WindowBackend::Prepare(std::string_view name) {
    if (name != "sdl") return nullptr;
    auto warmUp = std::make_shared<GlDriverWarmUp>();
    warmUp->Start();
    return warmUp;
}

std::unique_ptr<WindowBackend> WindowBackend::Open(std::string_view name, Engine& engine, const WindowPlacement& placement,
                                                   std::string& error) {
    if (name == "sdl") return SdlWindowBackend::Open(engine, placement, error);
    error = "there is no window backend named \"" + std::string(name) + "\"";
    return nullptr;
}

std::unique_ptr<WindowBackend> WindowBackend::Open(std::string_view name, Engine& engine, int width, int height,
                                                   std::string& error) {
    WindowPlacement placement;
    placement.width = width;
    placement.height = height;
    return Open(name, engine, placement, error);
}

} // namespace platform
