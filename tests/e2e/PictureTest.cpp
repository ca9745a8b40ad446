#include "platform/render/Bitmap.h"
#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::Bitmap;
using testing_support::RunnerProcess;

// How far a picture may stray from its reference: a pixel differs when one of its channels is off by
// more than k_PixelTolerance of 255, and at most k_DifferingShare of the pixels may differ. The software
// rasteriser draws the same on one machine; another CPU or Mesa moves edges by a pixel, and a renderer
// that draws less for the same picture (the land as the clear colour, opaque surfaces in another
// order) moves them too, no more.
constexpr int k_PixelTolerance = 16;
constexpr double k_DifferingShare = 0.005;

struct Difference {
    double differingShare = 1.0;
    int largest = 255;  // of any channel of any pixel, of 255
};

Difference Compare(const Bitmap& a, const Bitmap& b) {
    Difference difference;
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return difference;
    size_t differing = 0;
    difference.largest = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        differing += worst > k_PixelTolerance;
        difference.largest = std::max(difference.largest, worst);
    }
    difference.differingShare = static_cast<double>(differing) / static_cast<double>(a.pixels.size() / 4);
    return difference;
}

Bitmap Read(const std::filesystem::path& file) {
    Bitmap bitmap;
    std::string error;
    EXPECT_TRUE(platform::PngFile::Read(file, bitmap, error)) << error;
    return bitmap;
}

const std::filesystem::path k_Source = VR_SOURCE_DIR;

// The frames of content/scripts/reference-frames.txt, taken by this build into `directory` with
// `extra` options.
void TakeReferenceFrames(const std::filesystem::path& directory, std::vector<std::string> extra = {}) {
    std::ifstream file(k_Source / "content" / "scripts" / "reference-frames.txt");
    std::stringstream script;
    script << file.rdbuf();
    std::vector<std::string> arguments{"--headless", "--data-dir", (directory / "save").string(), "--script", "-"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    RunnerProcess::Result result =
        RunnerProcess::RunProgram(VR_RUNNER_PATH, arguments, script.str(), std::chrono::seconds(120), {}, directory);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
}

// The reference frames taken again, against the ones in tests/pictures/ (scripts/reference-frames
// takes those).
TEST(PictureTest, ReferenceFramesLookAsTheyDid) {
    testing_support::TempDirectory directory;
    TakeReferenceFrames(directory.Path());
    for (const char* name : {"menu.png", "run-start.png", "run-later.png"}) {
        Difference difference = Compare(Read(directory.Path() / name), Read(k_Source / "tests" / "pictures" / name));
        EXPECT_LE(difference.differingShare, k_DifferingShare)
            << name << ": " << difference.differingShare * 100.0 << "% of the pixels differ by more than "
            << k_PixelTolerance << " (the largest difference " << difference.largest << ")";
    }
}

// At the smallest render scale the world is drawn at half the size and stretched (its edges are
// softer), while the UI is drawn at the whole size: the ad banner, opaque at the bottom, is the very
// same picture.
TEST(PictureTest, AtTheSmallestRenderScaleOnlyTheWorldIsDrawnSmaller) {
    testing_support::TempDirectory directory;
    TakeReferenceFrames(directory.Path(), {"--render-scale", "0.5"});
    Bitmap smaller = Read(directory.Path() / "run-later.png");
    Bitmap whole = Read(k_Source / "tests" / "pictures" / "run-later.png");
    ASSERT_EQ(smaller.width, whole.width);
    ASSERT_EQ(smaller.height, whole.height);
    constexpr int k_Banner = 64;  // pixels at the bottom
    const size_t banner = static_cast<size_t>(smaller.width) * k_Banner * 4;
    const size_t top = smaller.pixels.size() - banner;
    size_t differing = 0;
    for (size_t i = 0; i < top; ++i) differing += std::abs(smaller.pixels[i] - whole.pixels[i]) > k_PixelTolerance;
    EXPECT_GT(differing, top / 4 / 100) << "more than 1% of the world's pixels are drawn otherwise";
    EXPECT_TRUE(std::equal(smaller.pixels.begin() + static_cast<std::ptrdiff_t>(top), smaller.pixels.end(),
                           whole.pixels.begin() + static_cast<std::ptrdiff_t>(top)))
        << "the banner is drawn at the whole size";
}

} // namespace
