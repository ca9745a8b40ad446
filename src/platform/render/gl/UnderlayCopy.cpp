/*
 * Saves a rectangle of a framebuffer into a renderbuffer of its own and blits it back on request.
 * Keep records the source and rectangle along with the pixels, Holds compares against them, and
 * Restore uses them as its destination. The GL calls, the destructor's included, need the context
 * that owns these objects to be current.
 */
#include "render/gl/UnderlayCopy.h"

namespace platform {

UnderlayCopy::~UnderlayCopy() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Color) glDeleteRenderbuffers(1, &m_Color);
}

void UnderlayCopy::Keep(GLuint framebuffer, const glm::ivec4& rect) {
    // Cleared first, so an empty rectangle leaves nothing held.
    m_Valid = false;
    if (rect.z <= 0 || rect.w <= 0) return;
    if (!m_Framebuffer) {
        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Color);
    }
    // Grown only: a panel that changes size by a pixel does not make a new buffer each frame.
    if (rect.z > m_Capacity.x || rect.w > m_Capacity.y) {
        // Each axis grows separately: 200x100 asked for 150x120 becomes 200x120. New storage loses
        // the old pixels, which the blit below replaces anyway.
        m_Capacity = glm::max(m_Capacity, glm::ivec2(rect.z, rect.w));
        glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_Capacity.x, m_Capacity.y);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    }
    // A blit writes only inside the scissor rectangle of what it writes to: none for this one.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffer);
    bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Blits take corners, not sizes: a rect of (10, 20, 30, 40) reads x 10 to 40 and y 20 to 60.
    if (complete) glBlitFramebuffer(rect.x, rect.y, rect.x + rect.z, rect.y + rect.w, 0, 0, rect.z, rect.w, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    m_Source = framebuffer;
    m_Rect = rect;
    m_Valid = complete;
}

bool UnderlayCopy::Holds(GLuint framebuffer, const glm::ivec4& rect) const {
    return m_Valid && m_Source == framebuffer && m_Rect == rect;
}

void UnderlayCopy::Restore() {
    // The copy stays valid afterwards, so one Keep can serve many restores.
    if (!m_Valid) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Source);
    glBlitFramebuffer(0, 0, m_Rect.z, m_Rect.w, m_Rect.x, m_Rect.y, m_Rect.x + m_Rect.z, m_Rect.y + m_Rect.w,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Source);
}

} // namespace platform
