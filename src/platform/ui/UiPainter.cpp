/*
 * Turns rectangles, sprites and text into coloured quads on the overlay list. Whole or sliced
 * pictures and glyphs first get a region of the atlas and go out through Quad with its texture
 * coordinates, while Rect and the plain parts of sprites go out through PlainQuad with no texture.
 * Both pass through Clip, so a quad is trimmed or dropped before it reaches the list, and a new
 * clip rectangle affects later calls only.
 */
#include "ui/UiPainter.h"

#include "render/Mesh.h"
#include "render/OverlayList.h"
#include "ui/Font.h"
#include "ui/Sprite.h"
#include "ui/UiAtlas.h"

#include <algorithm>

namespace platform {

void UiPainter::StartLayer(int order) { m_List.StartLayer(order); }
bool UiPainter::Clip(glm::vec2& min, glm::vec2& max, glm::vec2& uvMin, glm::vec2& uvMax) const {
    glm::vec2 low = glm::max(min, m_ClipMin);
    glm::vec2 high = glm::min(max, m_ClipMax);
    // Past this check both spans are above zero, as low is never under min nor high over max, so
    // the divisions below cannot divide by zero.
    if (high.x <= low.x || high.y <= low.y) return false;
    if (low != min || high != max) {
        glm::vec2 span = max - min;
        glm::vec2 uvSpan = uvMax - uvMin;
        // The cut moves the texture coordinates in proportion: a quad from x 0 to 100 with u 0.2
        // to 0.6, cut at x 25, starts at u 0.3. Both ends are worked out from the old uvMin before
        // either is stored.
        glm::vec2 newUvMin = uvMin + uvSpan * (low - min) / span;
        glm::vec2 newUvMax = uvMin + uvSpan * (high - min) / span;
        uvMin = newUvMin;
        uvMax = newUvMax;
    }
    min = low;
    max = high;
    return true;
}

void UiPainter::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, uint32_t color, bool opaque) {
    if (Clip(min, max, uvMin, uvMax)) m_List.AddRect(m_Atlas.GetTexture(), min, max, uvMin, uvMax, color, opaque);
}

void UiPainter::PlainQuad(glm::vec2 min, glm::vec2 max, uint32_t color, bool opaque) {
    // Placeholders for Clip's signature; with a null texture their values do not matter.
    glm::vec2 uvMin(0.0f);
    glm::vec2 uvMax(0.0f);
    if (Clip(min, max, uvMin, uvMax)) m_List.AddRect(nullptr, min, max, uvMin, uvMax, color, opaque);
}

void UiPainter::Rect(glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    PlainQuad(min, max, PackColor(color), color.w >= 1.0f);
}

void UiPainter::SpriteBox(const Sprite& sprite, glm::vec2 min, glm::vec2 max, const glm::vec4& color, bool sliced,
                          float borderScale) {
    const AtlasRegion& region = m_Atlas.Place(sprite);
    uint32_t packed = PackColor(color);
    const glm::vec4& border = sprite.Border();
    uint16_t plain = sprite.PlainPieces();
    if (!sliced || border == glm::vec4(0.0f)) {
        if (plain == Sprite::k_AllPlain) {
            PlainQuad(min, max, packed, color.w >= 1.0f);
        } else {
            Quad(min, max, region.uvMin, region.uvMax, packed);
        }
        return;
    }
    // Nine pieces: the corners keep their size, edges stretch one way, the middle both ways. A box
    // smaller than its borders shrinks them in proportion.
    glm::vec2 size = max - min;
    glm::vec2 low(border.x, border.y);
    glm::vec2 high(border.z, border.w);
    glm::vec2 edge = (low + high) * borderScale;
    // Each axis shrinks by itself. Borders of 10 and 10 at scale 2 need 40 pixels; in a box 20
    // wide the factor is 0.5, each side gets 10 and the middle column has no width, so the loop
    // skips it.
    glm::vec2 shrink(edge.x > size.x && edge.x > 0.0f ? size.x / edge.x : 1.0f, edge.y > size.y && edge.y > 0.0f ? size.y / edge.y : 1.0f);
    glm::vec2 xs[4] = {min, min + low * borderScale * shrink, max - high * borderScale * shrink, max};
    glm::vec2 spriteSize(static_cast<float>(sprite.Width()), static_cast<float>(sprite.Height()));
    glm::vec2 uvSpan = region.uvMax - region.uvMin;
    // Borders are sprite pixels, so dividing by the sprite's size gives their share of the region.
    // Neither borderScale nor shrink enters here: a squeezed corner still shows its whole picture.
    glm::vec2 us[4] = {region.uvMin, region.uvMin + uvSpan * (low / spriteSize), region.uvMax - uvSpan * (high / spriteSize),
                       region.uvMax};
    // The plain pieces first, then the pictured ones: the nine never overlap, and so each kind goes
    // into one run of quads.
    for (bool pictured : {false, true}) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                int piece = row * 3 + column;
                // Bit row * 3 + column, counted from the bottom-left, is set for a piece of plain
                // colour; bit 4 is the middle.
                if (((plain >> piece & 1) == 0) != pictured) continue;
                glm::vec2 a(xs[column].x, xs[row].y);
                glm::vec2 b(xs[column + 1].x, xs[row + 1].y);
                if (b.x <= a.x || b.y <= a.y) continue;
                if (pictured) {
                    Quad(a, b, glm::vec2(us[column].x, us[row].y), glm::vec2(us[column + 1].x, us[row + 1].y), packed);
                } else {
                    PlainQuad(a, b, packed, color.w >= 1.0f);
                }
            }
        }
    }
}

void UiPainter::Glyphs(const Font& font, const TextLayout& layout, float pixelSize, const glm::vec4& color) {
    const Font::Page& page = font.PageFor(pixelSize);
    float scale = pixelSize / page.size;
    uint32_t packed = PackColor(color);
    for (const LaidGlyph& laid : layout.Glyphs()) {
        if (laid.codepoint == ' ' || laid.codepoint == '\n') continue;
        int slot = font.Slot(laid.codepoint);
        const Font::Glyph& glyph = page.glyphs[static_cast<size_t>(slot)];
        if (glyph.width == 0 || glyph.height == 0) continue;
        const AtlasRegion& region = m_Atlas.Place(font, page, slot);
        if (!region.placed) continue;
        // The glyph's y grows downward from its top row; the screen's and the atlas's grow upward.
        glm::vec2 min(laid.pen.x + glyph.xoff * scale, laid.pen.y - glyph.yoff2 * scale);
        // With the pen at y 100, scale 1, yoff -12 and yoff2 3, the quad runs from y 97 to 112.
        glm::vec2 max(laid.pen.x + glyph.xoff2 * scale, laid.pen.y - glyph.yoff * scale);
        Quad(min, max, region.uvMin, region.uvMax, packed);
    }
}

} // namespace platform
