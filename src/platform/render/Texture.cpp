#include "render/Texture.h"

#include <algorithm>

namespace platform {

namespace {
uint32_t NextTextureId() {
    static uint32_t next = 0;
    return ++next;
}
}

Texture::Texture(int width, int height)
    : m_Width(std::max(width, 1)), m_Height(std::max(height, 1)),
      m_Pixels(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 0), m_Id(NextTextureId()) {}

} // namespace platform
