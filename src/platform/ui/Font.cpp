/*
 * Reads a TrueType file with stb_truetype and tells where each glyph goes and what it looks like.
 * Load checks the bytes, builds a sorted list of code points and measures them at three pixel
 * sizes, one page for each size. Text is decoded with NextCodepoint, a code point becomes a slot,
 * and the slot indexes the glyphs of the page picked for the text's size. A slot means the same
 * code point on each page, because the pages are filled from the same list. DrawGlyph makes the
 * pictures later, from the file bytes the font keeps.
 */
#include "ui/Font.h"

#include "core/Engine.h"
#include "core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// Must stay in ascending order: PageFor takes the first page that is large enough and falls back
// to the last.
constexpr float k_BakedSizes[] = {18.0f, 36.0f, 72.0f};
// U+FFFD is in the set, so malformed text gets a slot of its own instead of sharing the one for
// '?'.
constexpr uint32_t k_Signs[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                0x20AC, 0x2190, 0x2192, 0x2605, 0x2665, 0x2713, 0x2717, 0xFFFD};

// Font files store numbers with the highest byte first, whatever the machine uses. The caller
// checks that the bytes exist.
uint32_t BigEndian(const std::vector<unsigned char>& data, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | data[at + static_cast<size_t>(i)];
    return value;
}

// stb_truetype trusts its input: check the header and that every table lies inside the file.
bool LooksLikeFont(const std::vector<unsigned char>& data) {
    if (data.size() < 12) return false;
    uint32_t tag = BigEndian(data, 0, 4);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
    size_t tables = BigEndian(data, 4, 2);
    // The header takes 12 bytes and each table entry 16, so a font with 10 tables needs at least
    // 172 bytes before any entry may be read.
    if (tables == 0 || 12 + tables * 16 > data.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        size_t entry = 12 + i * 16;
        // Held in 64 bits so that adding two large 32-bit values cannot wrap round to a small sum
        // and pass the check.
        uint64_t offset = BigEndian(data, entry + 8, 4);
        uint64_t length = BigEndian(data, entry + 12, 4);
        if (offset + length > data.size()) return false;
    }
    return true;
}

uint32_t NextPageId() {
    // Shared by all fonts, so pages of different fonts get different ids; the first id is 1.
    static uint32_t next = 0;
    return ++next;
}

} // namespace

uint32_t NextCodepoint(const std::string& text, size_t& index) {
    auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    uint8_t lead = byte(index);
    // The top bits of the lead byte give the length of the sequence; 0 marks a byte that cannot
    // start one, such as a stray continuation byte.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || index + static_cast<size_t>(length) > text.size()) {
        // Malformed input moves on by one byte only, so decoding resumes at the very next byte and
        // a loop over the text still ends.
        ++index;
        return 0xFFFD;
    }
    // Strips the length bits from the lead byte. For E2 82 AC the length is 3, the mask is 0x0F
    // and 2 remains; the two following bytes add six bits each, giving 0x82 and then 0x20AC.
    uint32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        uint8_t next = byte(index + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++index;
            return 0xFFFD;
        }
        codepoint = codepoint << 6 | (next & 0x3F);
    }
    index += static_cast<size_t>(length);
    return codepoint;
}

size_t CodepointCount(const std::string& text) {
    size_t count = 0;
    for (size_t index = 0; index < text.size(); ++count) NextCodepoint(text, index);
    return count;
}

// Walks from the start, so the cost grows with the offset; a number past the end gives the size of
// the text.
size_t ByteOffsetOf(const std::string& text, size_t codepoint) {
    size_t index = 0;
    for (size_t n = 0; n < codepoint && index < text.size(); ++n) NextCodepoint(text, index);
    return index;
}

std::filesystem::path Font::DefaultPath(const std::filesystem::path& filesDirectory) {
    if (!filesDirectory.empty()) {
        std::filesystem::path shipped = filesDirectory / "fonts" / "DejaVuSans.ttf";
        // The overload with an error code does not throw for a failed lookup; the system font is
        // used then.
        std::error_code code;
        if (std::filesystem::exists(shipped, code)) return shipped;
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Default() {
    // Read once per folder of files: every engine of one program ships the same ones. Every text
    // asks for it every frame, so the folder is compared as it is, without a path made or a file
    // looked for.
    static std::shared_ptr<Font> font;
    static std::filesystem::path readFor;
    static bool tried = false;
    static const std::filesystem::path k_NoFolder;
    Engine* engine = Engine::TryCurrent();
    const std::filesystem::path& files = engine ? engine->Settings().filesDirectory : k_NoFolder;
    // A failed load counts as tried too, so the error is logged once and not on every frame. Only
    // the latest folder is remembered: going back to an earlier one loads the font again.
    if (!tried || files != readFor) {
        tried = true;
        readFor = files;
        std::filesystem::path path = DefaultPath(files);
        std::string error;
        font = Load(path, error);
        if (font) {
            Log::Info("Text is drawn in the font {}", path.string());
        } else {
            Log::Error("No text can be drawn: {} (install fonts-dejavu-core)", error);
        }
    }
    return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the font " + path.string() + " can't be opened";
        return nullptr;
    }
    // In one read: byte by byte through a stream buffer costs milliseconds at start-up.
    file.seekg(0, std::ios::end);
    // A failed tellg gives -1, which becomes an empty buffer here rather than a huge size.
    std::vector<unsigned char> data(static_cast<size_t>(std::max<std::streamoff>(file.tellg(), 0)));
    file.seekg(0, std::ios::beg);
    file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // A short read leaves no bytes, so the header check below rejects the file.
    if (!file) data.clear();
    auto font = std::shared_ptr<Font>(new Font());
    // The bytes must be in their final place before stbtt_InitFont, which keeps a pointer to them,
    // and must not change afterwards.
    font->m_Data = std::move(data);
    font->m_Info = std::make_unique<stbtt_fontinfo>();
    const stbtt_fontinfo* info = font->m_Info.get();
    if (!LooksLikeFont(font->m_Data) || !stbtt_InitFont(font->m_Info.get(), font->m_Data.data(), 0)) {
        error = "the file " + path.string() + " is not a TrueType font";
        return nullptr;
    }

    for (uint32_t c = 32; c < 127; ++c) font->m_Codepoints.push_back(c);
    for (uint32_t c = 160; c < 384; ++c) font->m_Codepoints.push_back(c);
    font->m_Codepoints.insert(font->m_Codepoints.end(), std::begin(k_Signs), std::end(k_Signs));
    std::sort(font->m_Codepoints.begin(), font->m_Codepoints.end());
    // Only valid after the sort, since Slot does a binary search and slots are positions in the
    // sorted list.
    font->m_FallbackSlot = font->Slot('?');

    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &lineGap);
    // The scale for a height of one pixel turns the metrics into fractions of the text size, which
    // the accessors multiply by the size wanted.
    float unit = stbtt_ScaleForPixelHeight(info, 1.0f);
    font->m_Ascent = static_cast<float>(ascent) * unit;
    font->m_Descent = static_cast<float>(descent) * unit;
    font->m_LineGap = static_cast<float>(lineGap) * unit;

    // Only the metrics now: a glyph is drawn into the UI atlas the first time text shows it.
    for (float size : k_BakedSizes) {
        // Small sizes are oversampled across, for sharper placement between pixels.
        int oversample = size < 30.0f ? 2 : 1;
        float scale = stbtt_ScaleForPixelHeight(info, size);
        // The prefilter used in DrawGlyph moves an oversampled picture sideways; this offset makes
        // up for it. With oversample 2 it is -1 / 4 = -0.25 pixels.
        float shift = oversample > 1 ? -static_cast<float>(oversample - 1) / (2.0f * static_cast<float>(oversample)) : 0.0f;
        Page page{size, scale, oversample, {}, NextPageId()};
        page.glyphs.reserve(font->m_Codepoints.size());
        for (uint32_t codepoint : font->m_Codepoints) {
            int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
            int advance = 0;
            int bearing = 0;
            stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(info, index, scale * static_cast<float>(oversample), scale, &x0, &y0, &x1, &y1);
            Glyph glyph{};
            glyph.index = index;
            // The filter spreads the picture by oversample - 1 columns. With x0 = 2, x1 = 12 and
            // oversample 2 the width is 11, xoff is 1 - 0.25 = 0.75 and xoff2 is 6.5 - 0.25 =
            // 6.25. A blank glyph such as a space gets width 0.
            glyph.width = x1 > x0 ? static_cast<uint16_t>(x1 - x0 + oversample - 1) : 0;
            glyph.height = y1 > y0 ? static_cast<uint16_t>(y1 - y0) : 0;
            glyph.xoff = static_cast<float>(x0) / static_cast<float>(oversample) + shift;
            glyph.yoff = static_cast<float>(y0);
            glyph.xoff2 = static_cast<float>(x0 + glyph.width) / static_cast<float>(oversample) + shift;
            glyph.yoff2 = static_cast<float>(y0 + glyph.height);
            glyph.advance = scale * static_cast<float>(advance);
            page.glyphs.push_back(glyph);
        }
        font->m_Pages.push_back(std::move(page));
    }
    return font;
}

Font::~Font() = default;

std::vector<uint8_t> Font::DrawGlyph(const Page& page, int slot) const {
    const Glyph& glyph = page.glyphs[static_cast<size_t>(slot)];
    std::vector<uint8_t> coverage(static_cast<size_t>(glyph.width) * glyph.height, 0);
    if (coverage.empty()) return coverage;
    // These receive the filter's shift and are dropped, because Load already put it into xoff and
    // xoff2.
    float subX = 0.0f;
    float subY = 0.0f;
    stbtt_MakeGlyphBitmapSubpixelPrefilter(m_Info.get(), coverage.data(), glyph.width, glyph.height, glyph.width,
                                           page.scale * static_cast<float>(page.oversample), page.scale, 0.0f, 0.0f,
                                           page.oversample, 1, &subX, &subY, glyph.index);
    return coverage;
}

const Font::Page& Font::PageFor(float pixelSize) const {
    // The smallest baked size that is not much smaller than the text: scaling down looks better than up.
    for (const Page& page : m_Pages) {
        // The 18 pixel page serves text up to 20.7 pixels, so size 20 is enlarged slightly while
        // size 21 is shrunk from the 36 pixel page.
        if (pixelSize <= page.size * 1.15f) return page;
    }
    return m_Pages.back();
}

int Font::Slot(uint32_t codepoint) const {
    auto it = std::lower_bound(m_Codepoints.begin(), m_Codepoints.end(), codepoint);
    if (it == m_Codepoints.end() || *it != codepoint) return m_FallbackSlot;
    return static_cast<int>(it - m_Codepoints.begin());
}

float Font::Advance(uint32_t codepoint, float pixelSize) const {
    const Page& page = PageFor(pixelSize);
    // Text of size 27 uses the 36 pixel page, so its advances are multiplied by 0.75.
    return page.glyphs[static_cast<size_t>(Slot(codepoint))].advance * pixelSize / page.size;
}

} // namespace platform
