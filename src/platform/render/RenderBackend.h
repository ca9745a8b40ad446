#pragma once

namespace platform {

struct Bitmap;
struct RenderFrame;

// Where a frame is drawn.
enum class RenderTarget {
    Screen,     // the window
    Offscreen,  // an image of the renderer's own, read back with ReadPixels
};

// A way to draw frames: OpenGL into a window or an offscreen image, or nothing at all (null).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // Whether Draw into the screen shows anything (a window is there).
    virtual bool HasWindow() const = 0;
    // Whether the backend can draw offscreen and read the pixels back.
    virtual bool CanCapture() const = 0;
    virtual void Draw(const RenderFrame& frame, RenderTarget target) = 0;
    // The last frame drawn offscreen; false when there is none.
    virtual bool ReadPixels(Bitmap& out) = 0;
    // Shows the frame drawn into the screen.
    virtual void Present() {}
    // Waits until the frame drawn last is complete (the graphics card done with it), so that what it
    // cost can be measured; a backend that can't wait returns at once.
    virtual void WaitUntilDrawn() {}
    // Frames since the picture now in the screen's back buffer was shown (1: the last frame shown);
    // 0 when nothing is known of it, and the screen is then drawn whole.
    virtual int BackBufferAge() { return 0; }
};

} // namespace platform
