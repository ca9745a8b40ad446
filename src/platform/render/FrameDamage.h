#pragma once

#include "render/OverlayList.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct RenderFrame;

// What of the window a frame has to draw again. Each frame is compared with the one shown before
// it part by part: the cameras over the UI by their rectangles, the overlay quad by quad, the rest
// (settings, the cameras under the UI, the overlay's textures and batches) as a whole. A back buffer
// that holds the frame shown some frames ago needs all that changed since then.
class FrameDamage {
public:
    // The rectangle of `frame` to draw (pixels: x, y from the bottom-left corner, width, height) over
    // a back buffer that holds the frame shown `age` frames ago (0: nothing known of it, so the whole
    // screen); none when the frame looks exactly like the one shown last.
    std::optional<glm::ivec4> Compare(const RenderFrame& frame, int age);
    // The frame compared last was shown.
    void Shown(const RenderFrame& frame);
    // What the window shows is not known any more: the next frame is drawn whole.
    void Forget() { m_Valid = false; }
    // Whether, from the frame shown to the one compared last, only the pictures of cameras over
    // the UI changed: the UI and the world under them are as they were.
    bool OnlyOverUiChanged() const { return m_OnlyOverUi; }

private:
    // A camera over the UI: what its drawing can touch and a fingerprint of what it shows.
    struct PassPrint {
        glm::ivec4 reach;
        uint64_t print;
    };
    // Grows the change by the quads of the overlay that moved or changed since the frame shown;
    // whether there were any.
    bool CompareOverlay(const RenderFrame& frame);
    void Grow(const glm::ivec4& rect);

    bool m_Valid = false;
    uint64_t m_Base = 0;                  // of the frame shown
    std::vector<PassPrint> m_Passes;      // of the frame shown
    std::vector<OverlayVertex> m_Overlay; // of the frame shown
    uint64_t m_NextBase = 0;              // of the frame compared last
    std::vector<PassPrint> m_NextPasses;
    std::optional<glm::ivec4> m_Change;   // from the frame shown to the one compared last
    glm::ivec4 m_Screen{0};
    bool m_OnlyOverUi = false;
    // The changes that led to the frames shown, the last first; whole screens where unknown.
    static constexpr size_t k_History = 4;
    std::array<glm::ivec4, k_History> m_History{};
    size_t m_HistoryCount = 0;
};

} // namespace platform
