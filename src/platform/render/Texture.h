#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// RGBA pixels (rows from the bottom up, as the graphics card reads them) that the renderer uploads
// when it first draws with them and again after MarkChanged.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    std::vector<uint8_t>& Pixels() { return m_Pixels; }
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }
    void MarkChanged() { ++m_Version; }
    uint32_t Id() const { return m_Id; }
    uint32_t Version() const { return m_Version; }

private:
    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Pixels;
    uint32_t m_Id;
    uint32_t m_Version = 1;
};

} // namespace platform
