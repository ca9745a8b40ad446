#pragma once

namespace platform {

// How old the picture in the back buffer of the window being drawn into is, so that a frame can
// draw again only what changed since: asked of the OpenGL context current on this thread, through
// GLX or EGL, whichever it belongs to.
class BackBufferAge {
public:
    // Frames since the picture now in the back buffer was shown (1: it holds the last frame shown);
    // 0 when nothing is known of it, so that it has to be drawn whole.
    int Age();
    // A frame was shown.
    void Swapped() { ++m_Swaps; }

private:
    enum class Source {
        Unasked,
        Unknown,   // the back buffer's contents are undefined after a swap
        GlxAge,    // GLX_EXT_buffer_age
        EglAge,    // EGL_EXT_buffer_age
        Kept,      // a swap copies the back buffer to the window and keeps it
    };
    static Source Find();

    Source m_Source = Source::Unasked;
    int m_Swaps = 0;
};

} // namespace platform
