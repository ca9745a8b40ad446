#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A picture for images: RGBA pixels, rows from the bottom up. `border` (left, bottom, right, top,
// in pixels) marks the edges that stay unstretched when an image draws the sprite sliced. A sprite
// may be painted later: its pixels are made the first time they are read (on the main thread), so
// that pictures no screen shows yet cost nothing at start-up.
class Sprite {
public:
    Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels, glm::vec4 border = glm::vec4(0.0f));
    // `paint` gives the width × height × 4 bytes when they are first needed.
    Sprite(std::string name, int width, int height, std::function<std::vector<uint8_t>()> paint,
           glm::vec4 border = glm::vec4(0.0f));

    const std::string& Name() const { return m_Name; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<uint8_t>& Pixels() const;
    const glm::vec4& Border() const { return m_Border; }
    uint32_t Id() const { return m_Id; }
    // Which of the nine pieces the border cuts the sprite into hold only opaque white (bit row * 3 +
    // column, rows and columns counted from the bottom-left; a piece of no pixels counts): they are
    // painted as plain quads of the image's colour. k_AllPlain: the whole sprite. Worked out on first use.
    uint16_t PlainPieces() const;
    static constexpr uint16_t k_AllPlain = 0x1ff;

private:
    void Check() const;

    std::string m_Name;
    int m_Width;
    int m_Height;
    glm::vec4 m_Border;
    uint32_t m_Id;
    mutable std::vector<uint8_t> m_Pixels;
    mutable std::function<std::vector<uint8_t>()> m_Paint;  // until the pixels are made
    mutable int m_PlainPieces = -1;  // unknown yet
};

} // namespace platform
