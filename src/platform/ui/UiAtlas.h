#pragma once

#include "ui/Font.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Sprite;
class Texture;

// Texture coordinates of a region of the atlas: the bottom-left and top-right corners.
struct AtlasRegion {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::ivec2 origin{0};  // pixel of the bottom-left corner
    glm::ivec2 size{0};    // pixels
    bool placed = false;
};

// One texture that holds every sprite and glyph the UI draws, so that a whole UI paints
// in one batch. Pictures join it the first time they are drawn. It starts small and doubles (width,
// then height) when a picture does not fit, keeping every region where it was in pixels; its texture
// coordinates then change (Generation()), so a painter starts over. A picture that does not fit at
// the largest size logs an error and shows as a plain colour.
class UiAtlas {
public:
    static constexpr int k_FirstSize = 512;
    static constexpr int k_MaxSize = 4096;

    UiAtlas();
    ~UiAtlas();

    const Texture* GetTexture() const { return m_Texture.get(); }
    int Width() const;
    int Height() const;
    // The size of one pixel in texture coordinates.
    glm::vec2 Texel() const;
    // Changes each time the atlas grows.
    uint32_t Generation() const { return m_Generation; }
    // A region of plain white, for untextured quads.
    glm::vec2 WhiteUv() const { return m_WhiteUv; }
    const AtlasRegion& Place(const Sprite& sprite);
    // One glyph of a font at one of its sizes.
    const AtlasRegion& Place(const Font& font, const Font::Page& page, int slot);

private:
    bool Allocate(int width, int height, glm::ivec2& origin);
    bool Pack(int width, int height, glm::ivec2& origin);
    bool Grow();
    void Place(AtlasRegion& region, glm::ivec2 origin, glm::ivec2 size);

    std::shared_ptr<Texture> m_Texture;
    struct Packer;
    std::unique_ptr<Packer> m_Packer;
    std::unordered_map<uint64_t, AtlasRegion> m_Regions;  // by kind and id
    glm::ivec2 m_White{0};  // the white region's corner
    glm::ivec2 m_Used{0};   // every region lies below and left of this corner
    glm::vec2 m_WhiteUv{0.0f};
    AtlasRegion m_Missing;
    uint32_t m_Generation = 0;
    bool m_FullReported = false;
};

} // namespace platform
