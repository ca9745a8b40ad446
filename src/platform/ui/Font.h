#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace platform {

// A TrueType font (stb_truetype) at a few pixel sizes for Latin text: ASCII, Latin-1, Latin
// Extended-A and a few signs (dashes, quotes, bullet, ellipsis, euro, check, star, heart). Text of
// other sizes scales the nearest size; code points outside the set show as '?'. Loading reads the
// metrics only; a glyph is drawn (DrawGlyph) when the UI first shows it at a size.
class Font {
public:
    // How to place one glyph's picture from the pen position at its page's size (pixels; y grows
    // downward as in the picture), and the picture's size.
    struct Glyph {
        int index;  // in the font file
        uint16_t width, height;
        float xoff, yoff, xoff2, yoff2, advance;
    };
    // The glyphs at one size.
    struct Page {
        float size;
        float scale;     // font units to pixels
        int oversample;  // across: pictures are this many times wider than they show
        std::vector<Glyph> glyphs;  // by slot
        uint32_t id;
    };

    // None, with the reason, when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path, std::string& error);
    // DejaVu Sans: the copy among the running program's own files (EngineSettings::filesDirectory) when
    // there is one, else the one of fonts-dejavu-core; none (one error in the log) when it can't be read.
    static std::shared_ptr<Font> Default();
    // Where Default() reads the font from when the program's own files are in `filesDirectory`.
    static std::filesystem::path DefaultPath(const std::filesystem::path& filesDirectory);

    const Page& PageFor(float pixelSize) const;
    const std::vector<Page>& Pages() const { return m_Pages; }
    // Index into Page::glyphs for a code point.
    int Slot(uint32_t codepoint) const;
    // Above the baseline, below it (negative) and between lines, for text of `pixelSize`.
    float Ascent(float pixelSize) const { return m_Ascent * pixelSize; }
    float Descent(float pixelSize) const { return m_Descent * pixelSize; }
    float LineHeight(float pixelSize) const { return (m_Ascent - m_Descent + m_LineGap) * pixelSize; }
    // The pen advance of a code point at `pixelSize`.
    float Advance(uint32_t codepoint, float pixelSize) const;
    // The coverage (0..255, rows from the top down) of a glyph's picture: width × height bytes.
    std::vector<uint8_t> DrawGlyph(const Page& page, int slot) const;

    ~Font();

private:
    Font() = default;

    std::vector<unsigned char> m_Data;  // the font file, which m_Info reads from
    std::unique_ptr<stbtt_fontinfo> m_Info;
    std::vector<uint32_t> m_Codepoints;  // sorted; slot = position
    std::vector<Page> m_Pages;           // by ascending size
    int m_FallbackSlot = 0;
    float m_Ascent = 0.8f;  // per pixel of size
    float m_Descent = -0.2f;
    float m_LineGap = 0.0f;
};

// Decodes the next UTF-8 code point at `index` and moves past it; malformed bytes give U+FFFD.
uint32_t NextCodepoint(const std::string& text, size_t& index);
// The number of code points of UTF-8 text.
size_t CodepointCount(const std::string& text);
// The byte offset of code point number `codepoint` (the size for the end).
size_t ByteOffsetOf(const std::string& text, size_t codepoint);

} // namespace platform
