/*
 * Makes a framebuffer and its colour and depth renderbuffers on first use, gives them new storage
 * when another size is asked for, and otherwise only binds what is there.
 */
#include "render/gl/FramebufferImage.h"

#include "core/Log.h"

namespace platform {

FramebufferImage::~FramebufferImage() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Color) glDeleteRenderbuffers(1, &m_Color);
    if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
}

bool FramebufferImage::Bind(int width, int height) {
    if (m_Framebuffer && width == m_Width && height == m_Height) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        return true;
    }
    if (!m_Framebuffer) {
        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Color);
        glGenRenderbuffers(1, &m_Depth);
    }
    // The size stays zero until the framebuffer proves complete, so after a failure the next Bind
    // allocates again instead of taking the early return above.
    m_Width = m_Height = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    // On failure the incomplete framebuffer is still bound, so the caller has to bind another
    // before it draws.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("An image of {}x{} pixels to draw into could not be made", width, height);
        return false;
    }
    m_Width = width;
    m_Height = height;
    return true;
}

} // namespace platform
