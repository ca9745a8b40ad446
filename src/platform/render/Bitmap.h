#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

// An RGBA image, 8 bits per channel, rows from the top down (as image files store them).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // A bitmap of pixels stored the way the graphics card reads them, rows from the bottom up.
    static Bitmap FromBottomUp(int width, int height, std::span<const uint8_t> pixels);
    void Resize(int newWidth, int newHeight);
    // The pixel at column x and row y from the top, components in [0, 1].
    glm::vec4 At(int x, int y) const;
    // The same pixel addressed as the screen does: y counts from the bottom.
    glm::vec4 AtScreen(int x, int yFromBottom) const { return At(x, height - 1 - yFromBottom); }

    // One picture drawn twice, over black and over white, as one with a see-through background: how
    // much of the background shows through a pixel is its transparency. Both must be the same size.
    static Bitmap Matte(const Bitmap& overBlack, const Bitmap& overWhite);
    // Each square of `factor` pixels across as one pixel, its colour weighted by coverage (a picture
    // drawn larger, made smooth-edged); rows and columns left over at the far edges are dropped.
    Bitmap Shrunk(int factor) const;
};

// PNG files of Bitmaps (stb_image_write and stb_image). Failures are answered with a reason.
class PngFile {
public:
    // The PNG bytes of the bitmap.
    static bool Encode(const Bitmap& bitmap, std::string& bytes, std::string& error);
    // Overwrites the file in a folder that must exist (none is made); a full disk is an error too.
    static bool Write(const std::filesystem::path& path, const Bitmap& bitmap, std::string& error);
    static bool Read(const std::filesystem::path& path, Bitmap& bitmap, std::string& error);
};

} // namespace platform
