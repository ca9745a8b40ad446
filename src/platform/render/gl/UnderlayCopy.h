#pragma once

#include "render/gl/GlApi.h"

#include <glm/glm.hpp>

namespace platform {

// A copy of one rectangle of a framebuffer as the UI left it under a camera drawn over the UI, so
// that a frame in which only that camera's picture changed puts the UI back with one copy instead
// of drawing its layers again (a turning character in a menu panel costs its own pixels only).
class UnderlayCopy {
public:
    UnderlayCopy() = default;
    UnderlayCopy(const UnderlayCopy&) = delete;
    UnderlayCopy& operator=(const UnderlayCopy&) = delete;
    ~UnderlayCopy();

    // Copies `rect` (pixels: x, y from the bottom-left corner, width, height) of `framebuffer`.
    void Keep(GLuint framebuffer, const glm::ivec4& rect);
    // Whether the copy holds `rect` of `framebuffer`.
    bool Holds(GLuint framebuffer, const glm::ivec4& rect) const;
    // Copies it back where it came from, inside the scissor rectangle set now.
    void Restore();
    // What was copied changed.
    void Forget() { m_Valid = false; }

private:
    GLuint m_Framebuffer = 0;  // the copy's own
    GLuint m_Color = 0;
    glm::ivec2 m_Capacity{0};
    GLuint m_Source = 0;
    glm::ivec4 m_Rect{0};
    bool m_Valid = false;
};

} // namespace platform
