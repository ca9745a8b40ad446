#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A picture for images: RGBA pixels, rows from the bottom up. `border` (left, bottom, right, top,
// in pixels) marks the edges that stay unstretched when an image draws the sprite sliced.
class Sprite {
public:
    Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels, glm::vec4 border = glm::vec4(0.0f));

    const std::string& Name() const { return m_Name; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }
    const glm::vec4& Border() const { return m_Border; }
    uint32_t Id() const { return m_Id; }

private:
    std::string m_Name;
    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Pixels;
    glm::vec4 m_Border;
    uint32_t m_Id;
};

} // namespace platform
