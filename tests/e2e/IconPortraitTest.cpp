#include "platform/render/Bitmap.h"
#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using testing_support::RunnerProcess;

// The picture the desktop icons are drawn from: the cat before a round patch of sky, on nothing, at
// the size the screen is given; screenshots shrink it and leave its background see-through.
TEST(IconPortraitTest, ASquareScreenGivesASeeThroughPortraitShrunkToAnIconsSize) {
    testing_support::TempDirectory directory;
    std::string icon = (directory.Path() / "icon.png").string();
    auto result = RunnerProcess::RunScript(directory.Path() / "data",
                                           "frames 2\n"
                                           "screenshot " + icon + " --see-through --shrink 4\n"
                                           "screenshot " + icon + " --shrink\n"
                                           "screenshot " + icon + " --shrink 0\n"
                                           "screenshot " + icon + " --opaque\n"
                                           "quit\n",
                                           {"--size", "512x512", "--scene", "IconPortrait"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    ASSERT_EQ(result.lines.size(), 6u);
    auto shot = nlohmann::json::parse(result.lines[1]);
    EXPECT_EQ(shot["width"], 128);
    EXPECT_EQ(shot["height"], 128);
    for (size_t refused : {2u, 3u, 4u}) {
        EXPECT_EQ(nlohmann::json::parse(result.lines[refused])["error"], "usage: screenshot FILE [--see-through] [--shrink N]")
            << result.lines[refused];
    }

    platform::Bitmap picture;
    std::string error;
    ASSERT_TRUE(platform::PngFile::Read(icon, picture, error)) << error;
    ASSERT_EQ(picture.width, 128);
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}}) EXPECT_EQ(picture.At(x, y).w, 0.0f) << x << "," << y;
    // The cat's orange head, opaque, a little above the middle.
    glm::vec4 head = picture.At(64, 40);
    EXPECT_EQ(head.w, 1.0f);
    EXPECT_GT(head.x, 0.7f);
    EXPECT_LT(head.z, 0.4f);
    // Smooth edges: some pixels are partly covered.
    int partial = 0;
    for (size_t i = 3; i < picture.pixels.size(); i += 4) partial += picture.pixels[i] > 0 && picture.pixels[i] < 255;
    EXPECT_GT(partial, 100);
}

} // namespace
