#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Font;

// Where text sits in its rectangle.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// One code point placed on the screen (pixels from the bottom-left corner).
struct LaidGlyph {
    uint32_t codepoint;
    glm::vec2 pen;     // baseline point where the glyph starts
    float advance;
    int line;
};

// One line of placed text.
struct LaidLine {
    size_t firstGlyph;
    size_t glyphCount;
    float startX;      // pen position of the line's start
    float baseline;
};

// Lines and glyph positions of text in a rectangle: breaks at newlines, wraps at spaces (and inside
// words longer than the width) when asked, aligns each line and the block. Reused between calls.
class TextLayout {
public:
    struct Style {
        float pixelSize = 24.0f;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1.0f;
    };

    void Build(const Font& font, const std::string& text, glm::vec2 min, glm::vec2 max, const Style& style);

    const std::vector<LaidGlyph>& Glyphs() const { return m_Glyphs; }
    const std::vector<LaidLine>& Lines() const { return m_Lines; }
    // The pen position before code point `index` (the end of the text for the glyph count).
    glm::vec2 CaretPosition(size_t index) const;
    // The width of the widest line, in pixels.
    float Width() const;
    // The size the glyphs were laid out at, in pixels.
    float PixelSize() const { return m_PixelSize; }

private:
    std::vector<LaidGlyph> m_Glyphs;
    std::vector<LaidLine> m_Lines;
    float m_PixelSize = 0.0f;
};

} // namespace platform
