/*
 * Holds an image's pixels, either given at construction or painted on the first call to Pixels().
 * Both ways pass through Check, so readers get exactly width × height × 4 bytes, with plain white
 * replacing a buffer of the wrong size.
 */
#include "ui/Sprite.h"

#include "core/Log.h"

#include <algorithm>

namespace platform {

namespace {
uint32_t NextSpriteId() {
    static uint32_t next = 0;
    return ++next;
}
}

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels, glm::vec4 border)
    : m_Name(std::move(name)), m_Width(std::max(width, 1)), m_Height(std::max(height, 1)),
      m_Border(glm::max(border, glm::vec4(0.0f))), m_Id(NextSpriteId()), m_Pixels(std::move(pixels)) {
    Check();
}

Sprite::Sprite(std::string name, int width, int height, std::function<std::vector<uint8_t>()> paint, glm::vec4 border)
    : m_Name(std::move(name)), m_Width(std::max(width, 1)), m_Height(std::max(height, 1)),
      m_Border(glm::max(border, glm::vec4(0.0f))), m_Id(NextSpriteId()), m_Paint(std::move(paint)) {}

const std::vector<uint8_t>& Sprite::Pixels() const {
    if (m_Paint) {
        // Taken out of the member before it runs, so painting happens once and a nested Pixels()
        // call can't start it again. Whatever the function captured is released when this block
        // ends.
        std::function<std::vector<uint8_t>()> paint = std::move(m_Paint);
        m_Paint = nullptr;
        m_Pixels = paint();
        Check();
    }
    return m_Pixels;
}

void Sprite::Check() const {
    size_t expected = static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4;
    if (m_Pixels.size() != expected) {
        Log::Error("Sprite {} has {} bytes of pixels for {}x{}: it shows white", m_Name, m_Pixels.size(), m_Width, m_Height);
        m_Pixels.assign(expected, 255);
    }
}

} // namespace platform
