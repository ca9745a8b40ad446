/*
 * Packs sprites and glyphs into one growing RGBA texture and hands out their texture coordinates.
 * Both public Place calls look the picture up by a 64-bit key and return at once if it is already
 * placed; otherwise Allocate finds room, growing the texture when needed, and the pixels are
 * copied in. Growth swaps the texture object and recomputes the stored coordinates, so pixels,
 * stride and Texel() must be fetched after Allocate, not before.
 */
#include "ui/UiAtlas.h"

#include "core/Log.h"
#include "render/Texture.h"
#include "ui/Sprite.h"

#include <stb_rect_pack.h>

#include <cstring>

namespace platform {

namespace {
constexpr uint64_t k_SpriteKey = 1ull << 32;
// The slot fills the low 20 bits and the page id sits above it: page 3, slot 5 gives 3 * 1048576 +
// 5. A slot of 2^20 or more would run into the page's bits.
constexpr uint64_t k_FontKey = 1ull << 60;  // with the page's id and the glyph's slot
constexpr int k_Padding = 2;  // pixels between regions, so that filtering never reaches a neighbour
}

// The context points into `nodes`, so resizing the vector calls for a new stbrp_init_target. One
// node per pixel of width lets the packer place at exact pixel positions.
struct UiAtlas::Packer {
    stbrp_context context;
    std::vector<stbrp_node> nodes;
};

UiAtlas::UiAtlas()
    : m_Texture(std::make_shared<Texture>(k_FirstSize, k_FirstSize)), m_Packer(std::make_unique<Packer>()) {
    m_Packer->nodes.resize(k_FirstSize);
    stbrp_init_target(&m_Packer->context, k_FirstSize, k_FirstSize, m_Packer->nodes.data(), k_FirstSize);
    m_Regions.reserve(128);
    glm::ivec2 origin;
    Allocate(4, 4, origin);
    for (int y = 0; y < 4; ++y) {
        std::memset(&m_Texture->Pixels()[(static_cast<size_t>(origin.y + y) * k_FirstSize + static_cast<size_t>(origin.x)) * 4], 255, 16);
    }
    m_White = origin;
    // The middle of the 4x4 block, two pixels from each edge, so bilinear filtering reads only
    // white. With the block at the origin this is 2 / 512.
    m_WhiteUv = (glm::vec2(m_White) + 2.0f) * Texel();
    // A region without area: a quad using it samples the same white point throughout and shows
    // just its tint.
    m_Missing.uvMin = m_Missing.uvMax = m_WhiteUv;
    m_Texture->MarkChanged(m_Used.x, m_Used.y);
}

// Defined here because unique_ptr needs the complete Packer to delete it, and the header only
// declares it.
UiAtlas::~UiAtlas() = default;

int UiAtlas::Width() const { return m_Texture->Width(); }
int UiAtlas::Height() const { return m_Texture->Height(); }
glm::vec2 UiAtlas::Texel() const { return 1.0f / glm::vec2(Width(), Height()); }

bool UiAtlas::Pack(int width, int height, glm::ivec2& origin) {
    stbrp_rect rect{};
    rect.w = width;
    rect.h = height;
    if (!stbrp_pack_rects(&m_Packer->context, &rect, 1) || !rect.was_packed) return false;
    origin = {rect.x, rect.y};
    // The sizes passed in include the padding, so the corner covers that too. It never shrinks,
    // and Grow relies on it to copy and reserve everything placed so far.
    m_Used = glm::max(m_Used, origin + glm::ivec2(width, height));
    return true;
}

bool UiAtlas::Allocate(int width, int height, glm::ivec2& origin) {
    // One growth may not be enough: a 1000-pixel square needs 1002 each way, so 512x512 goes to
    // 1024x512 and then at least to 1024x1024.
    while (!Pack(width + k_Padding, height + k_Padding, origin)) {
        if (Grow()) continue;
        if (!m_FullReported) Log::Error("The UI atlas ({}x{}) is full: new pictures show as plain colour", Width(), Height());
        m_FullReported = true;
        return false;
    }
    return true;
}

bool UiAtlas::Grow() {
    int width = Width();
    int height = Height();
    int newWidth = width == height ? width * 2 : width;
    int newHeight = width == height ? height : height * 2;
    // The sides go 512x512, 1024x512, 1024x1024 and so on; at 4096x4096 the next width would be
    // 8192, and growth ends.
    if (newWidth > k_MaxSize || newHeight > k_MaxSize) return false;
    // The old picture keeps its pixels at the bottom-left; the packer starts over with the part in
    // use as its first rectangle, which an empty skyline puts at the origin.
    auto grown = std::make_shared<Texture>(newWidth, newHeight);
    const auto& old = m_Texture->Pixels();
    for (int y = 0; y < m_Used.y; ++y) {
        std::memcpy(&grown->Pixels()[static_cast<size_t>(y) * static_cast<size_t>(newWidth) * 4],
                    &old[static_cast<size_t>(y) * static_cast<size_t>(width) * 4], static_cast<size_t>(m_Used.x) * 4);
    }
    m_Texture = std::move(grown);
    m_Packer->nodes.resize(static_cast<size_t>(newWidth));
    stbrp_init_target(&m_Packer->context, newWidth, newHeight, m_Packer->nodes.data(), newWidth);
    glm::ivec2 origin;
    Pack(m_Used.x, m_Used.y, origin);
    m_Texture->MarkChanged(m_Used.x, m_Used.y);
    // Same pixel, new coordinates: x = 100 is 0.195 of 512 but 0.098 of 1024. This must follow the
    // texture swap, since Texel() reads the current size.
    for (auto& [key, region] : m_Regions) {
        if (region.placed) Place(region, region.origin, region.size);
    }
    m_WhiteUv = (glm::vec2(m_White) + 2.0f) * Texel();
    m_Missing.uvMin = m_Missing.uvMax = m_WhiteUv;
    ++m_Generation;
    return true;
}

void UiAtlas::Place(AtlasRegion& region, glm::ivec2 origin, glm::ivec2 size) {
    region.origin = origin;
    region.size = size;
    region.uvMin = glm::vec2(origin) * Texel();
    region.uvMax = glm::vec2(origin + size) * Texel();
    region.placed = true;
}

const AtlasRegion& UiAtlas::Place(const Sprite& sprite) {
    // The reference survives a growth inside Allocate, which adds no entries. If Allocate fails
    // the entry stays unplaced, so the next draw tries again.
    AtlasRegion& region = m_Regions[k_SpriteKey | sprite.Id()];
    if (region.placed) return region;
    glm::ivec2 origin;
    if (!Allocate(sprite.Width(), sprite.Height(), origin)) return m_Missing;
    auto& pixels = m_Texture->Pixels();
    size_t rowBytes = static_cast<size_t>(sprite.Width()) * 4;
    size_t stride = static_cast<size_t>(Width());
    for (int y = 0; y < sprite.Height(); ++y) {
        std::memcpy(&pixels[(static_cast<size_t>(origin.y + y) * stride + static_cast<size_t>(origin.x)) * 4],
                    &sprite.Pixels()[static_cast<size_t>(y) * rowBytes], rowBytes);
    }
    m_Texture->MarkChanged(m_Used.x, m_Used.y);
    Place(region, origin, {sprite.Width(), sprite.Height()});
    return region;
}

const AtlasRegion& UiAtlas::Place(const Font& font, const Font::Page& page, int slot) {
    AtlasRegion& region = m_Regions[k_FontKey | static_cast<uint64_t>(page.id) << 20 | static_cast<uint32_t>(slot)];
    if (region.placed) return region;
    const Font::Glyph& glyph = page.glyphs[static_cast<size_t>(slot)];
    glm::ivec2 origin;
    if (!Allocate(glyph.width, glyph.height, origin)) return m_Missing;
    // White with the glyph coverage as alpha; the glyph's rows run top down, the atlas's bottom up.
    std::vector<uint8_t> coverage = font.DrawGlyph(page, slot);
    auto& pixels = m_Texture->Pixels();
    size_t stride = static_cast<size_t>(Width());
    for (int y = 0; y < glyph.height; ++y) {
        // For a glyph 10 rows high, the atlas's row 0 takes source row 9.
        const uint8_t* source = &coverage[static_cast<size_t>(glyph.height - 1 - y) * glyph.width];
        uint8_t* target = &pixels[(static_cast<size_t>(origin.y + y) * stride + static_cast<size_t>(origin.x)) * 4];
        for (int x = 0; x < glyph.width; ++x) {
            target[x * 4 + 0] = 255;
            target[x * 4 + 1] = 255;
            target[x * 4 + 2] = 255;
            target[x * 4 + 3] = source[x];
        }
    }
    m_Texture->MarkChanged(m_Used.x, m_Used.y);
    Place(region, origin, {glyph.width, glyph.height});
    return region;
}

} // namespace platform
