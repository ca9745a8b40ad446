#include "render/Bitmap.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;

Bitmap Filled(int width, int height, glm::u8vec4 color) {
    Bitmap bitmap;
    bitmap.Resize(width, height);
    for (size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        for (size_t c = 0; c < 4; ++c) bitmap.pixels[i + c] = color[static_cast<glm::length_t>(c)];
    }
    return bitmap;
}

void Set(Bitmap& bitmap, int x, int y, glm::u8vec4 color) {
    uint8_t* p = &bitmap.pixels[(static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(x)) * 4];
    for (int c = 0; c < 4; ++c) p[c] = color[c];
}

TEST(BitmapTest, APictureOverBlackAndOverWhiteGivesItsColoursAndTheirCoverage) {
    // Three pixels: background, orange fully drawn, and orange covering half (as an edge does).
    Bitmap overBlack = Filled(3, 1, {0, 0, 0, 255});
    Bitmap overWhite = Filled(3, 1, {255, 255, 255, 255});
    for (Bitmap* bitmap : {&overBlack, &overWhite}) Set(*bitmap, 1, 0, {240, 150, 60, 255});
    Set(overBlack, 2, 0, {120, 75, 30, 255});
    Set(overWhite, 2, 0, {248, 203, 158, 255});

    Bitmap matte = Bitmap::Matte(overBlack, overWhite);
    ASSERT_EQ(matte.width, 3);
    EXPECT_EQ(matte.At(0, 0).w, 0.0f);
    EXPECT_EQ(matte.At(1, 0) * 255.0f, glm::vec4(240, 150, 60, 255));
    glm::vec4 edge = matte.At(2, 0) * 255.0f;
    EXPECT_NEAR(edge.w, 127.0f, 1.0f);
    EXPECT_NEAR(edge.x, 240.0f, 2.0f);
    EXPECT_NEAR(edge.y, 150.0f, 2.0f);
    EXPECT_NEAR(edge.z, 60.0f, 2.0f);
    // Pictures of different sizes are not one picture.
    EXPECT_EQ(Bitmap::Matte(overBlack, Filled(2, 1, {0, 0, 0, 255})).width, 0);
}

TEST(BitmapTest, ShrinkingAveragesCoverageAndLendsEdgesNoColourOfWhatIsSeeThrough) {
    // A 4x2 picture shrunk by 2: a block half covered in red beside a block of opaque blue.
    Bitmap bitmap = Filled(5, 2, {0, 255, 0, 0});  // see-through green, which must not show
    Set(bitmap, 0, 0, {255, 0, 0, 255});
    Set(bitmap, 1, 1, {255, 0, 0, 255});
    for (int x : {2, 3}) {
        for (int y : {0, 1}) Set(bitmap, x, y, {0, 0, 255, 255});
    }
    Bitmap shrunk = bitmap.Shrunk(2);
    ASSERT_EQ(shrunk.width, 2);  // the fifth column is dropped
    ASSERT_EQ(shrunk.height, 1);
    EXPECT_EQ(shrunk.At(0, 0) * 255.0f, glm::vec4(255, 0, 0, 128));
    EXPECT_EQ(shrunk.At(1, 0) * 255.0f, glm::vec4(0, 0, 255, 255));
    EXPECT_EQ(bitmap.Shrunk(0).width, 0);
}

} // namespace
