#pragma once

#include "ui/TextLayout.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace platform {

class Font;
class OverlayList;
class Sprite;
class UiAtlas;

// What a graphic paints into this frame: quads of the UI atlas in screen pixels.
class UiPainter {
public:
    // `layout` is scratch space kept by the caller, so that painting a frame allocates nothing.
    UiPainter(OverlayList& list, UiAtlas& atlas, TextLayout& layout) : m_List(list), m_Atlas(atlas), m_Layout(layout) {}

    void Rect(glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    // The whole sprite stretched over the box; sliced keeps its borders at `borderScale` pixels per
    // sprite pixel and stretches the middle.
    void SpriteBox(const Sprite& sprite, glm::vec2 min, glm::vec2 max, const glm::vec4& color, bool sliced, float borderScale);
    // Glyphs of a layout built for this font.
    void Glyphs(const Font& font, const TextLayout& layout, float pixelSize, const glm::vec4& color);

    // What follows belongs to the canvases of this sort order (OverlayList::StartLayer).
    void StartLayer(int order);
    // Scratch layout shared by the graphics of one paint.
    TextLayout& Layout() { return m_Layout; }
    // What is painted from now on is cut to this screen rectangle.
    void SetClip(glm::vec2 min, glm::vec2 max) {
        m_ClipMin = min;
        m_ClipMax = max;
    }

private:
    // A quad of the atlas, cut to the clip rectangle (its texture coordinates with it); `opaque` when
    // it hides what lies under it.
    void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, uint32_t color, bool opaque = false);
    // A quad of one colour: no texture is sampled for it.
    void PlainQuad(glm::vec2 min, glm::vec2 max, uint32_t color, bool opaque);
    // What a quad is cut to by the clip rectangle; false when nothing of it is left.
    bool Clip(glm::vec2& min, glm::vec2& max, glm::vec2& uvMin, glm::vec2& uvMax) const;

    OverlayList& m_List;
    UiAtlas& m_Atlas;
    TextLayout& m_Layout;
    glm::vec2 m_ClipMin{-1e9f};
    glm::vec2 m_ClipMax{1e9f};
};

} // namespace platform
