/*
 * Sizes a texture's zeroed pixels and counts its changes, by which a renderer tells that its copy
 * is out of date.
 */
#include "render/Texture.h"

#include <algorithm>

namespace platform {

namespace {
uint32_t NextTextureId() {
    static uint32_t next = 0;
    return ++next;
}
}

// m_Pixels is declared after the sizes, so it is sized from their clamped values.
Texture::Texture(int width, int height)
    : m_Width(std::max(width, 1)), m_Height(std::max(height, 1)), m_UsedWidth(m_Width), m_UsedHeight(m_Height),
      m_Pixels(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4), m_Id(NextTextureId()) {}

void Texture::MarkChanged(int width, int height) {
    m_UsedWidth = std::clamp(width, 0, m_Width);
    m_UsedHeight = std::clamp(height, 0, m_Height);
    ++m_Version;
}

} // namespace platform
