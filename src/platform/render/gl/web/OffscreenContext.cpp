#include "render/gl/OffscreenContext.h"

namespace platform {

// The page's canvas is the browser build's only context: its window backend captures screenshots
// through an image of its own, and a headless run has no OpenGL at all.
OffscreenContext* OffscreenContext::Shared(std::string& error) {
    error = "the browser draws only into the page's canvas (no offscreen OpenGL without it)";
    return nullptr;
}

void OffscreenContext::MakeCurrent() {}

} // namespace platform
