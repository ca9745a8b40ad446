/*
 * Holds a picture's pixels and makes them on demand. A sprite gets either its bytes at once,
 * checked in the constructor, or a painter that Pixels() runs on the first read and then checks
 * the same way. PlainPieces() reads through Pixels(), so asking for it can set off the painting;
 * its answer is kept for later calls.
 */
#include "ui/Sprite.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
uint32_t NextSpriteId() {
    static uint32_t next = 0;
    // Incremented before it is returned, so the first id is 1.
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
        // The painter is moved out and cleared before it runs, so reading the pixels from within
        // it does not start it again, and what it captured is released afterwards.
        std::function<std::vector<uint8_t>()> paint = std::move(m_Paint);
        m_Paint = nullptr;
        m_Pixels = paint();
        Check();
    }
    return m_Pixels;
}

uint16_t Sprite::PlainPieces() const {
    if (m_PlainPieces >= 0) return static_cast<uint16_t>(m_PlainPieces);
    const std::vector<uint8_t>& pixels = Pixels();
    auto cut = [](float border, int size) { return std::clamp(static_cast<int>(std::lround(border)), 0, size); };
    // Borders wider than the sprite cannot make the cuts run backwards: width 10 with left 8 and
    // right 6 gives 0, 8, 8, 10, an empty middle column.
    int xs[4] = {0, cut(m_Border.x, m_Width), std::max(cut(m_Border.x, m_Width), m_Width - cut(m_Border.z, m_Width)), m_Width};
    int ys[4] = {0, cut(m_Border.y, m_Height), std::max(cut(m_Border.y, m_Height), m_Height - cut(m_Border.w, m_Height)), m_Height};
    auto plain = [&](int row, int column) {
        if (xs[column] >= xs[column + 1] || ys[row] >= ys[row + 1]) return true;  // nothing to paint
        for (int y = ys[row]; y < ys[row + 1]; ++y) {
            for (int x = xs[column]; x < xs[column + 1]; ++x) {
                const uint8_t* pixel = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4];
                // The AND is 255 only when all four bytes are.
                if ((pixel[0] & pixel[1] & pixel[2] & pixel[3]) != 255) return false;
            }
        }
        return true;
    };
    int pieces = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (plain(row, column)) pieces |= 1 << (row * 3 + column);
        }
    }
    m_PlainPieces = pieces;
    return static_cast<uint16_t>(pieces);
}

void Sprite::Check() const {
    size_t expected = static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4;
    if (m_Pixels.size() != expected) {
        Log::Error("Sprite {} has {} bytes of pixels for {}x{}: it shows white", m_Name, m_Pixels.size(), m_Width, m_Height);
        m_Pixels.assign(expected, 255);
    }
}

} // namespace platform
