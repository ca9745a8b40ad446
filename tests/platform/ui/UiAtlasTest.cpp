#include "UiTest.h"

#include "render/OverlayList.h"
#include "render/Texture.h"
#include "ui/Image.h"
#include "ui/Sprite.h"
#include "ui/Text.h"
#include "ui/UiAtlas.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A sprite of one colour whose red channel names it.
Sprite Square(int size, uint8_t red) {
    // The pixels start at zero, so only red and alpha need to be set.
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = red, pixels[i + 3] = 255;
    return Sprite("Square", size, size, std::move(pixels));
}

// Rows lie one after another with four bytes per pixel, red first. The pixel must lie inside the
// atlas, as nothing checks it here.
uint8_t RedAt(const UiAtlas& atlas, glm::ivec2 pixel) {
    return atlas.GetTexture()->Pixels()[(static_cast<size_t>(pixel.y) * static_cast<size_t>(atlas.Width()) +
                                         static_cast<size_t>(pixel.x)) * 4];
}

TEST(UiAtlasTest, GrowsWhenAPictureDoesNotFitAndKeepsEveryRegionWhereItWas) {
    LogCapture log;
    UiAtlas atlas;
    EXPECT_EQ(atlas.Width(), UiAtlas::k_FirstSize);
    EXPECT_EQ(atlas.Height(), UiAtlas::k_FirstSize);
    Sprite first = Square(300, 10);
    const AtlasRegion& placed = atlas.Place(first);
    // Copied, because placed is a reference into the atlas and the later growth may change what it
    // shows.
    glm::ivec2 origin = placed.origin;
    uint32_t generation = atlas.Generation();

    // Width first, then height: 1024x512, then 1024x1024.
    struct Step {
        int size;
        int width;
        int height;
    };
    uint8_t red = 20;
    // The pictures of 300 and 400 cannot be stacked in 512 rows, so they lie side by side. Another
    // 500 fits neither beside them (1200 > 1024) nor below them, and so the height doubles.
    for (Step step : {Step{400, 1024, 512}, Step{500, 1024, 1024}}) {
        Sprite next = Square(step.size, red);
        const AtlasRegion& region = atlas.Place(next);
        ASSERT_TRUE(region.placed);
        EXPECT_EQ(atlas.Width(), step.width);
        EXPECT_EQ(atlas.Height(), step.height);
        EXPECT_GT(atlas.Generation(), generation);
        generation = atlas.Generation();
        EXPECT_EQ(RedAt(atlas, region.origin), red);
        red += 10;
    }
    // The first picture stayed at its pixels; its texture coordinates follow the new size.
    const AtlasRegion& again = atlas.Place(first);
    EXPECT_EQ(again.origin, origin);
    // The offset 299 is the last pixel of the 300 x 300 picture, so its far corner survived the
    // growth as well.
    EXPECT_EQ(RedAt(atlas, origin + glm::ivec2(299)), 10);
    // An exact comparison works because dividing by 1024, a power of two, loses nothing.
    EXPECT_EQ(again.uvMin, glm::vec2(origin) / 1024.0f);
    EXPECT_EQ(again.uvMax, glm::vec2(origin + 300) / 1024.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Past the largest size: a plain colour and one error.
    Sprite huge = Square(UiAtlas::k_MaxSize + 1, 1);
    EXPECT_FALSE(atlas.Place(huge).placed);
    // The atlas grew as far as it may before it gave up on the picture.
    EXPECT_EQ(atlas.Width(), UiAtlas::k_MaxSize);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

using UiAtlasPaintTest = testing_support::UiTest;

TEST_F(UiAtlasPaintTest, AFrameThatGrowsTheAtlasIsPaintedWithTheNewCoordinates) {
    // Text first, then a picture that no longer fits the first atlas.
    Box(*canvas, "Label", {640.0f, 600.0f}, {1000.0f, 100.0f}).AddComponent<Text>("Vontels Runner", 40.0f);
    // Ten pixels short of the first atlas, so it would fit an empty one but not one that already
    // holds the label's glyphs.
    auto picture = std::make_shared<Sprite>(Square(UiAtlas::k_FirstSize - 10, 50));
    Box(*canvas, "Picture", {640.0f, 300.0f}, {400.0f, 400.0f}).AddComponent<Image>(picture);
    OverlayList grown;
    ui->PaintOverlay(grown, 1280, 720);
    ASSERT_GT(ui->Atlas().Generation(), 0u);
    // The second frame starts with the atlas already grown, so its coordinates are the right ones
    // to compare with. Letters painted before the growth in the first frame would differ if they
    // had kept the old ones.
    OverlayList settled;
    ui->PaintOverlay(settled, 1280, 720);
    ASSERT_EQ(grown.Vertices().size(), settled.Vertices().size());
    for (size_t i = 0; i < grown.Vertices().size(); ++i) EXPECT_EQ(grown.Vertices()[i].uv, settled.Vertices()[i].uv) << i;
}

// Plain white pieces of a sliced picture, and plain rectangles, are painted without the atlas (one
// colour: no texture to sample), before the pieces that show a picture; a plain picture drawn whole too.
TEST_F(UiAtlasPaintTest, PlainPiecesArePaintedWithoutATexture) {
    // 12 pixels across, borders of 4: white everywhere but the four corners' outermost pixel.
    std::vector<uint8_t> pixels(12 * 12 * 4, 255);
    for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(11, 0), glm::ivec2(0, 11), glm::ivec2(11, 11)}) {
        pixels[(static_cast<size_t>(corner.y) * 12 + static_cast<size_t>(corner.x)) * 4 + 3] = 0;
    }
    auto rounded = std::make_shared<Sprite>("Rounded", 12, 12, pixels, glm::vec4(4.0f));
    const uint16_t corners = 1 << 0 | 1 << 2 | 1 << 6 | 1 << 8;
    EXPECT_EQ(rounded->PlainPieces(), Sprite::k_AllPlain & ~corners);
    auto white = std::make_shared<Sprite>("White", 4, 4, std::vector<uint8_t>(64, 255));
    EXPECT_EQ(white->PlainPieces(), Sprite::k_AllPlain);

    Image& panel = Box(*canvas, "Panel", {640.0f, 360.0f}, {200.0f, 100.0f}).AddComponent<Image>(rounded);
    panel.mode = Image::Mode::Sliced;
    Box(*canvas, "Plain", {100.0f, 100.0f}, {50.0f, 50.0f}).AddComponent<Image>(white);
    OverlayList list;
    ui->PaintOverlay(list, 1280, 720);
    std::vector<bool> textured;
    for (const OverlayBatch& batch : list.Batches()) {
        for (uint32_t i = 0; i < batch.indexCount / 6; ++i) textured.push_back(batch.texture != nullptr);
    }
    EXPECT_EQ(textured, (std::vector<bool>{false, false, false, false, false, true, true, true, true, false}))
        << "the panel's five plain pieces, its four corners, the plain picture";
}

} // namespace

namespace {

// The function given to the sprite runs when the pixels are first needed, here by Place(), and its
// result is kept: neither a second Place() nor Pixels() runs it again.
TEST(UiAtlasTest, APaintedSpriteIsPaintedOnceWhenItFirstShows) {
    int painted = 0;
    Sprite later("Later", 4, 4, [&painted] {
        ++painted;
        return std::vector<uint8_t>(4 * 4 * 4, 200);
    });
    EXPECT_EQ(painted, 0);
    UiAtlas atlas;
    const AtlasRegion& region = atlas.Place(later);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(RedAt(atlas, region.origin), 200);
    atlas.Place(later);
    EXPECT_EQ(later.Pixels().size(), 64u);
    EXPECT_EQ(painted, 1);

    // A painting of the wrong size shows white, as a sprite made at once does.
    LogCapture log;
    // Three bytes where 2 * 2 * 4 = 16 are needed. The log is captured before Pixels() runs the
    // painting, which is when the error appears.
    Sprite wrong("Wrong", 2, 2, [] { return std::vector<uint8_t>(3, 0); });
    EXPECT_EQ(wrong.Pixels(), std::vector<uint8_t>(16, 255));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

} // namespace
