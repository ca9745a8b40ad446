#include "ui/UiAtlas.h"

#include "core/Log.h"
#include "render/Texture.h"
#include "ui/Sprite.h"

#include <stb_rect_pack.h>

#include <cstring>

namespace platform {

namespace {
constexpr uint64_t k_SpriteKey = 1ull << 32;
constexpr uint64_t k_FontKey = 2ull << 32;
constexpr int k_Padding = 2;  // pixels between regions, so that filtering never reaches a neighbour
}

struct UiAtlas::Packer {
    stbrp_context context;
    std::vector<stbrp_node> nodes;
};

UiAtlas::UiAtlas() : m_Texture(std::make_shared<Texture>(k_Size, k_Size)), m_Packer(std::make_unique<Packer>()) {
    m_Packer->nodes.resize(k_Size);
    stbrp_init_target(&m_Packer->context, k_Size, k_Size, m_Packer->nodes.data(), k_Size);
    m_Regions.reserve(128);
    glm::ivec2 origin;
    Allocate(4, 4, origin);
    for (int y = 0; y < 4; ++y) {
        std::memset(&m_Texture->Pixels()[(static_cast<size_t>(origin.y + y) * k_Size + static_cast<size_t>(origin.x)) * 4], 255, 16);
    }
    m_WhiteUv = (glm::vec2(origin) + 2.0f) / static_cast<float>(k_Size);
    m_Missing.uvMin = m_Missing.uvMax = m_WhiteUv;
}

UiAtlas::~UiAtlas() = default;

bool UiAtlas::Allocate(int width, int height, glm::ivec2& origin) {
    stbrp_rect rect{};
    rect.w = width + k_Padding;
    rect.h = height + k_Padding;
    if (!stbrp_pack_rects(&m_Packer->context, &rect, 1) || !rect.was_packed) {
        if (!m_FullReported) Log::Error("The UI atlas ({0}x{0}) is full: new pictures show as plain colour", k_Size);
        m_FullReported = true;
        return false;
    }
    origin = {rect.x, rect.y};
    return true;
}

const AtlasRegion& UiAtlas::Place(const Sprite& sprite) {
    AtlasRegion& region = m_Regions[k_SpriteKey | sprite.Id()];
    if (region.placed) return region;
    glm::ivec2 origin;
    if (!Allocate(sprite.Width(), sprite.Height(), origin)) return m_Missing;
    auto& pixels = m_Texture->Pixels();
    size_t rowBytes = static_cast<size_t>(sprite.Width()) * 4;
    for (int y = 0; y < sprite.Height(); ++y) {
        std::memcpy(&pixels[(static_cast<size_t>(origin.y + y) * k_Size + static_cast<size_t>(origin.x)) * 4],
                    &sprite.Pixels()[static_cast<size_t>(y) * rowBytes], rowBytes);
    }
    m_Texture->MarkChanged();
    region.origin = origin;
    region.uvMin = glm::vec2(origin) / static_cast<float>(k_Size);
    region.uvMax = glm::vec2(origin + glm::ivec2(sprite.Width(), sprite.Height())) / static_cast<float>(k_Size);
    region.placed = true;
    return region;
}

const AtlasRegion& UiAtlas::Place(const Font::Page& page) {
    AtlasRegion& region = m_Regions[k_FontKey | page.id];
    if (region.placed) return region;
    glm::ivec2 origin;
    if (!Allocate(page.width, page.height, origin)) return m_Missing;
    // White with the glyph coverage as alpha; the page's rows run top down, the atlas's bottom up.
    auto& pixels = m_Texture->Pixels();
    for (int y = 0; y < page.height; ++y) {
        const uint8_t* source = &page.coverage[static_cast<size_t>(page.height - 1 - y) * static_cast<size_t>(page.width)];
        uint8_t* target = &pixels[(static_cast<size_t>(origin.y + y) * k_Size + static_cast<size_t>(origin.x)) * 4];
        for (int x = 0; x < page.width; ++x) {
            target[x * 4 + 0] = 255;
            target[x * 4 + 1] = 255;
            target[x * 4 + 2] = 255;
            target[x * 4 + 3] = source[x];
        }
    }
    m_Texture->MarkChanged();
    region.origin = origin;
    region.uvMin = glm::vec2(origin) / static_cast<float>(k_Size);
    region.uvMax = glm::vec2(origin + glm::ivec2(page.width, page.height)) / static_cast<float>(k_Size);
    region.placed = true;
    return region;
}

} // namespace platform
