/*
 * Places glyphs in two passes. Build() first walks the code points, giving each an x from its
 * line's start and breaking lines, then measures each line and shifts its glyphs to their final
 * positions. CaretPosition() and Width() read that result, so they describe the last Build(). One
 * glyph is kept for each code point, spaces and newlines included, which lets a caret index serve
 * as a glyph index.
 */
#include "ui/TextLayout.h"

#include "ui/Font.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The enum lists three columns per row, so MiddleRight, value 5, gives column 5 % 3 = 2 and row 5
// / 3 = 1.
int Column(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }
int Row(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }

} // namespace

void TextLayout::Build(const Font& font, const std::string& text, glm::vec2 min, glm::vec2 max, const Style& style) {
    m_Glyphs.clear();
    m_Lines.clear();
    float size = std::max(style.pixelSize, 0.0f);
    m_PixelSize = size;
    float width = max.x - min.x;

    // First pass: code points with advances, and line breaks, with x relative to the line start.
    size_t lineStart = 0;
    float x = 0.0f;
    size_t lastSpace = SIZE_MAX;  // glyph index of the last space on this line
    auto newLine = [&](size_t first) {
        m_Lines.push_back({first, 0, 0.0f, 0.0f});
        lineStart = first;
        x = 0.0f;
        lastSpace = SIZE_MAX;
    };
    // Even empty text gets one line; the block height below, with its size() - 1, depends on that.
    newLine(0);
    for (size_t index = 0; index < text.size();) {
        uint32_t codepoint = NextCodepoint(text, index);
        if (codepoint == '\n') {
            m_Glyphs.push_back({codepoint, {x, 0.0f}, 0.0f, static_cast<int>(m_Lines.size() - 1)});
            newLine(m_Glyphs.size());
            continue;
        }
        float advance = font.Advance(codepoint, size);
        // Spaces may hang over the edge, and a glyph that starts a line stays there even when it
        // is wider than the rectangle; otherwise it would leave an empty line behind.
        bool overflows = style.wrap && codepoint != ' ' && x + advance > width + 0.01f && m_Glyphs.size() > lineStart;
        if (overflows) {
            if (lastSpace != SIZE_MAX) {
                // Move the word after the last space to a new line; the space ends the old one.
                size_t wordStart = lastSpace + 1;
                newLine(wordStart);
                // With width 50 and advances of 10, "aaa bbb" overflows at the second b: the first
                // b goes back to x 0 and the second follows at 10.
                for (size_t i = wordStart; i < m_Glyphs.size(); ++i) {
                    m_Glyphs[i].pen.x = x;
                    m_Glyphs[i].line = static_cast<int>(m_Lines.size() - 1);
                    x += m_Glyphs[i].advance;
                }
            } else {
                newLine(m_Glyphs.size());
            }
        }
        if (codepoint == ' ') lastSpace = m_Glyphs.size();
        m_Glyphs.push_back({codepoint, {x, 0.0f}, advance, static_cast<int>(m_Lines.size() - 1)});
        x += advance;
    }
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        size_t end = i + 1 < m_Lines.size() ? m_Lines[i + 1].firstGlyph : m_Glyphs.size();
        m_Lines[i].glyphCount = end - m_Lines[i].firstGlyph;
    }

    // Second pass: align lines and the block.
    float lineHeight = font.LineHeight(size) * style.lineSpacing;
    float ascent = font.Ascent(size);
    float descent = font.Descent(size);
    // Line steps lie between baselines, so the last line adds just its glyph height: 3 lines of 20
    // with ascent 15 and descent -5 make 40 + 20 = 60.
    float blockHeight = static_cast<float>(m_Lines.size() - 1) * lineHeight + (ascent - descent);
    float top = max.y;
    if (Row(style.alignment) == 1) top = (min.y + max.y) * 0.5f + blockHeight * 0.5f;
    if (Row(style.alignment) == 2) top = min.y + blockHeight;
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        LaidLine& line = m_Lines[i];
        float lineWidth = 0.0f;
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            const LaidGlyph& glyph = m_Glyphs[g];
            // Trailing spaces do not count, so centred and right-aligned lines are placed by their
            // visible glyphs.
            if (glyph.codepoint != ' ' && glyph.codepoint != '\n') lineWidth = glyph.pen.x + glyph.advance;
        }
        float start = min.x;
        if (Column(style.alignment) == 1) start = (min.x + max.x - lineWidth) * 0.5f;
        if (Column(style.alignment) == 2) start = max.x - lineWidth;
        // Whole pixels keep glyph edges crisp.
        line.startX = std::round(start);
        line.baseline = std::round(top - ascent - static_cast<float>(i) * lineHeight);
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            m_Glyphs[g].pen = {line.startX + m_Glyphs[g].pen.x, line.baseline};
        }
    }
}

glm::vec2 TextLayout::CaretPosition(size_t index) const {
    if (index < m_Glyphs.size()) return m_Glyphs[index].pen;
    if (m_Glyphs.empty()) return m_Lines.empty() ? glm::vec2(0.0f) : glm::vec2(m_Lines[0].startX, m_Lines[0].baseline);
    const LaidGlyph& last = m_Glyphs.back();
    // A final newline glyph sits on the line it ends, while the caret belongs at the start of the
    // empty line after it.
    if (last.codepoint == '\n') {
        const LaidLine& line = m_Lines.back();
        return {line.startX, line.baseline};
    }
    return {last.pen.x + last.advance, last.pen.y};
}

float TextLayout::Width() const {
    float widest = 0.0f;
    for (const LaidLine& line : m_Lines) {
        float right = line.startX;
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            if (m_Glyphs[g].codepoint != ' ' && m_Glyphs[g].codepoint != '\n') right = m_Glyphs[g].pen.x + m_Glyphs[g].advance;
        }
        // The pens are screen positions by now, so the line's start is taken off again.
        widest = std::max(widest, right - line.startX);
    }
    return widest;
}

} // namespace platform
