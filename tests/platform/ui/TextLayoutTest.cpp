/*
 * Checks how text is broken into lines and aligned, how the font file is found and loaded, and how
 * UTF-8 is decoded. The layout tests need a real font and are skipped without one; they take their
 * widths from that font's own advances, so the expected breaks do not depend on exact glyph sizes.
 * The font tests use temporary directories and need no fixture.
 */
#include "core/Log.h"
#include "ui/Font.h"
#include "ui/TextLayout.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace platform;

class TextLayoutTest : public ::testing::Test {
protected:
    // A skip here also keeps the test body from running, so the tests can use font without
    // checking it for null.
    void SetUp() override {
        font = Font::Default();
        if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    // The text of each laid-out line, spaces included.
    std::vector<std::string> Lines(const std::string& text, float width, TextAlignment alignment = TextAlignment::UpperLeft) {
        // Builds into the layout member, so a test can go on to look at baselines and carets after
        // the call.
        TextLayout::Style style;
        style.pixelSize = 20.0f;
        style.alignment = alignment;
        layout.Build(*font, text, {0, 0}, {width, 200}, style);
        std::vector<std::string> lines;
        for (const LaidLine& line : layout.Lines()) {
            std::string content;
            for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                uint32_t c = layout.Glyphs()[g].codepoint;
                // A line break has a glyph of its own, which is left out of the text. The cast
                // keeps one byte per code point, so the helper suits ASCII text only.
                if (c != '\n') content += static_cast<char>(c);
            }
            lines.push_back(content);
        }
        return lines;
    }
    std::shared_ptr<Font> font;
    TextLayout layout;
};

TEST_F(TextLayoutTest, TextWrapsAtSpacesAndBreaksLongWords) {
    float w = font->Advance('w', 20.0f);
    using Lines = std::vector<std::string>;
    // The local alias hides the fixture's method of the same name, hence this->. Two words and a
    // space fit into 5.5 widths, a third word does not, and the space before it stays on the first
    // line. At 3.5 widths a long word breaks after three letters: 3 + 3 + 2 = 8. An empty text
    // still has one empty line.
    EXPECT_EQ(this->Lines("ww ww ww", w * 5.5f), (Lines{"ww ww ", "ww"}));
    EXPECT_EQ(this->Lines("wwwwwwww", w * 3.5f), (Lines{"www", "www", "ww"}));
    EXPECT_EQ(this->Lines("ab\n\ncd", 1000.0f), (Lines{"ab", "", "cd"}));
    EXPECT_EQ(this->Lines("", 100.0f), (Lines{""}));
}

TEST_F(TextLayoutTest, LinesAlignInsideTheRectangleAndTheCaretFollowsTheText) {
    Lines("wide line\nw", 400.0f, TextAlignment::UpperCenter);
    ASSERT_EQ(layout.Lines().size(), 2u);
    float widthOfW = font->Advance('w', 20.0f);
    EXPECT_NEAR(layout.Lines()[1].startX, 200.0f - widthOfW / 2.0f, 1.0f);
    // y points up and the rectangle is 200 high, so the first baseline lies one ascent below 200
    // and later lines have smaller values.
    EXPECT_NEAR(layout.Lines()[0].baseline, 200.0f - font->Ascent(20.0f), 1.0f);
    EXPECT_LT(layout.Lines()[1].baseline, layout.Lines()[0].baseline);

    Lines("ab", 400.0f, TextAlignment::LowerRight);
    // Caret positions count the gaps between letters: 2 is behind the "b", at the right edge, and
    // 1 is in front of it.
    EXPECT_NEAR(layout.CaretPosition(2).x, 400.0f, 1.0f);
    EXPECT_NEAR(layout.CaretPosition(1).x, 400.0f - font->Advance('b', 20.0f), 1.0f);
    // The descent is negative, so the minus sign puts the baseline above the bottom edge.
    EXPECT_NEAR(layout.Lines()[0].baseline, -font->Descent(20.0f), 1.0f);
}

TEST(FontTest, AMissingFontIsAnErrorNotACrash) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("can't be opened"), std::string::npos);
    testing_support::TempDirectory directory;
    std::filesystem::path junk = directory.Path() / "junk.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Load() reads it.
    std::ofstream(junk) << "not a font at all";
    EXPECT_EQ(Font::Load(junk, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

TEST(FontTest, TheProgramsOwnCopyOfTheFontComesBeforeTheSystems) {
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    testing_support::TempDirectory files;
    EXPECT_EQ(Font::DefaultPath({}), system);
    EXPECT_EQ(Font::DefaultPath(files.Path()), system);
    std::filesystem::create_directories(files.Path() / "fonts");
    // The text is no font: DefaultPath() goes by the file being there, not by what it holds.
    std::ofstream(files.Path() / "fonts" / "DejaVuSans.ttf") << "a copy";
    EXPECT_EQ(Font::DefaultPath(files.Path()), files.Path() / "fonts" / "DejaVuSans.ttf");
}

// The loop ends only because NextCodepoint() moves the index forward on a malformed byte too. The
// byte offset of code point 2 is 3: one byte for "a" and two for the next character.
TEST(FontTest, Utf8IsDecodedAndMalformedBytesAreReplaced) {
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xFF";
    size_t index = 0;
    std::vector<uint32_t> codepoints;
    while (index < text.size()) codepoints.push_back(NextCodepoint(text, index));
    EXPECT_EQ(codepoints, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0xFFFD}));
    EXPECT_EQ(CodepointCount(text), 4u);
    EXPECT_EQ(ByteOffsetOf(text, 2), 3u);
    std::string cut = "\xE2\x82";  // a code point cut short
    index = 0;
    EXPECT_EQ(NextCodepoint(cut, index), 0xFFFDu);
}

} // namespace
