/*
 * Answers the rendering interface with constants: Draw does nothing, and ReadPixels reports
 * failure without touching its bitmap, in line with CanCapture being false.
 */
#pragma once

#include "render/RenderBackend.h"

namespace platform {

// Draws nothing: headless runs without screenshots.
class NullBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    bool HasWindow() const override { return false; }
    bool CanCapture() const override { return false; }
    void Draw(const RenderFrame&, RenderTarget) override {}
    bool ReadPixels(Bitmap&) override { return false; }
};

} // namespace platform
