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
    bool placed = false;
};

// One texture that holds every sprite and baked font page the UI draws, so that a whole UI paints
// in one batch. Pictures join it the first time they are drawn; a full atlas logs an error and
// the picture shows as a plain colour.
class UiAtlas {
public:
    static constexpr int k_Size = 2048;

    UiAtlas();
    ~UiAtlas();

    const Texture* GetTexture() const { return m_Texture.get(); }
    // A region of plain white, for untextured quads.
    glm::vec2 WhiteUv() const { return m_WhiteUv; }
    const AtlasRegion& Place(const Sprite& sprite);
    const AtlasRegion& Place(const Font::Page& page);

private:
    bool Allocate(int width, int height, glm::ivec2& origin);

    std::shared_ptr<Texture> m_Texture;
    struct Packer;
    std::unique_ptr<Packer> m_Packer;
    std::unordered_map<uint64_t, AtlasRegion> m_Regions;  // by kind and id
    glm::vec2 m_WhiteUv{0.0f};
    AtlasRegion m_Missing;
    bool m_FullReported = false;
};

} // namespace platform
