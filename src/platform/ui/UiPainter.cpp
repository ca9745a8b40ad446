/*
 * Turns rectangles, sprites and laid-out text into textured quads on the overlay list. Sprites and
 * glyphs are first placed in the UI atlas, which yields their texture coordinates; plain
 * rectangles use its white texel instead. All three then pass through one routine that cuts the
 * quad to the current clip rectangle, so a clip or layer set earlier applies to whatever is
 * painted after it.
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
void UiPainter::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, uint32_t color, bool opaque) {
    glm::vec2 low = glm::max(min, m_ClipMin);
    glm::vec2 high = glm::min(max, m_ClipMax);
    // An empty or inverted box also ends here, so the divisions by the span below have a positive
    // divisor.
    if (high.x <= low.x || high.y <= low.y) return;
    // The texture is cut in the same proportion as the box. A box from x 0 to 100 with u from 0 to
    // 0.4, clipped at x 25, starts at u 0.4 * 25 / 100 = 0.1.
    if (low != min || high != max) {
        glm::vec2 span = max - min;
        glm::vec2 uvSpan = uvMax - uvMin;
        glm::vec2 newUvMin = uvMin + uvSpan * (low - min) / span;
        glm::vec2 newUvMax = uvMin + uvSpan * (high - min) / span;
        uvMin = newUvMin;
        uvMax = newUvMax;
    }
    m_List.AddRect(m_Atlas.GetTexture(), low, high, uvMin, uvMax, color, opaque);
}

void UiPainter::Rect(glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    // Both texture corners are the same point, so clipping the box leaves the colour lookup
    // unchanged.
    glm::vec2 white = m_Atlas.WhiteUv();
    Quad(min, max, white, white, PackColor(color), color.w >= 1.0f);
}

void UiPainter::SpriteBox(const Sprite& sprite, glm::vec2 min, glm::vec2 max, const glm::vec4& color, bool sliced,
                          float borderScale) {
    const AtlasRegion& region = m_Atlas.Place(sprite);
    uint32_t packed = PackColor(color);
    const glm::vec4& border = sprite.Border();
    if (!sliced || border == glm::vec4(0.0f)) {
        Quad(min, max, region.uvMin, region.uvMax, packed);
        return;
    }
    // Nine pieces: the corners keep their size, edges stretch one way, the middle both ways. A box
    // smaller than its borders shrinks them in proportion.
    glm::vec2 size = max - min;
    glm::vec2 low(border.x, border.y);
    glm::vec2 high(border.z, border.w);
    glm::vec2 edge = (low + high) * borderScale;
    // Each axis shrinks on its own. Borders of 20 + 20 at scale 2 need 80 pixels; in a box 60 wide
    // the factor is 0.75, each corner gets 30 and the middle column vanishes.
    glm::vec2 shrink(edge.x > size.x && edge.x > 0.0f ? size.x / edge.x : 1.0f, edge.y > size.y && edge.y > 0.0f ? size.y / edge.y : 1.0f);
    glm::vec2 xs[4] = {min, min + low * borderScale * shrink, max - high * borderScale * shrink, max};
    glm::vec2 spriteSize(static_cast<float>(sprite.Width()), static_cast<float>(sprite.Height()));
    glm::vec2 uvSpan = region.uvMax - region.uvMin;
    // The texture cuts ignore the shrink, so a corner in a small box is squeezed, not cropped.
    glm::vec2 us[4] = {region.uvMin, region.uvMin + uvSpan * (low / spriteSize), region.uvMax - uvSpan * (high / spriteSize),
                       region.uvMax};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            glm::vec2 a(xs[column].x, xs[row].y);
            glm::vec2 b(xs[column + 1].x, xs[row + 1].y);
            if (b.x <= a.x || b.y <= a.y) continue;
            Quad(a, b, glm::vec2(us[column].x, us[row].y), glm::vec2(us[column + 1].x, us[row + 1].y),
                           packed);
        }
    }
}

void UiPainter::Glyphs(const Font& font, const TextLayout& layout, float pixelSize, const glm::vec4& color) {
    const Font::Page& page = font.PageFor(pixelSize);
    // Glyph offsets are in the page's own pixel size: a page of size 32 drawn at 48 scales them by
    // 1.5.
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
        // With the pen at y 100, scale 1.5, yoff -20 and yoff2 4, the glyph spans y 94 to 130.
        glm::vec2 max(laid.pen.x + glyph.xoff2 * scale, laid.pen.y - glyph.yoff * scale);
        Quad(min, max, region.uvMin, region.uvMax, packed);
    }
}

} // namespace platform
