#pragma once

#include "render/gl/GlApi.h"

namespace platform {

// An image of the renderer's own to draw into: a framebuffer with an 8-bit RGBA colour buffer and a
// 24-bit depth buffer, made again when it is asked for at another size. Lives in the context current
// when it was first made.
class FramebufferImage {
public:
    FramebufferImage() = default;
    FramebufferImage(const FramebufferImage&) = delete;
    FramebufferImage& operator=(const FramebufferImage&) = delete;
    ~FramebufferImage();

    // Makes it `width` x `height` pixels (what it held is lost when the size changes) and binds it;
    // false, with the error logged, when the driver can't make one.
    bool Bind(int width, int height);
    GLuint Framebuffer() const { return m_Framebuffer; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    GLuint m_Framebuffer = 0;
    GLuint m_Color = 0;
    GLuint m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace platform
