/*
 * Builds top-down RGBA images, derives new ones from them and moves them to and from PNG. Images
 * made here get their size from Resize, which keeps `pixels` at width * height * 4 bytes, the
 * layout that the indexing and the encoder rely on. Input that an image operation can't use gives
 * an empty or zeroed bitmap, while the PNG functions return false with a reason. Write encodes in
 * memory first, so a failed encoding leaves an existing file untouched.
 */
#include "render/Bitmap.h"

#include "settings/DataFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace platform {

void Bitmap::Resize(int newWidth, int newHeight) {
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Resizing a vector keeps its old bytes, so a reused bitmap has to be cleared here to start
    // out transparent black.
    std::fill(pixels.begin(), pixels.end(), 0);
}

Bitmap Bitmap::FromBottomUp(int width, int height, std::span<const uint8_t> pixels) {
    Bitmap bitmap;
    bitmap.Resize(width, height);
    size_t row = static_cast<size_t>(bitmap.width) * 4;
    // Too few bytes give a transparent image of the requested size; surplus bytes are ignored.
    if (pixels.size() < row * static_cast<size_t>(bitmap.height)) return bitmap;
    for (int y = 0; y < bitmap.height; ++y) {
        // With a height of 3, row 0 comes from source row 2, row 1 from row 1 and row 2 from row
        // 0.
        std::memcpy(&bitmap.pixels[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(bitmap.height - 1 - y) * row], row);
    }
    return bitmap;
}

glm::vec4 Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

Bitmap Bitmap::Matte(const Bitmap& overBlack, const Bitmap& overWhite) {
    Bitmap out;
    if (overBlack.width != overWhite.width || overBlack.height != overWhite.height) return out;
    out.Resize(overBlack.width, overBlack.height);
    for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        // Over black a pixel is a * colour; over white, a * colour + (1 - a).
        int shown = 0;
        // Each channel's difference is the background's share, (1 - a) * 255, so their average
        // gives alpha. With 100 over black and 155 over white in all three, shown is 165, alpha is
        // 255 - 55 = 200, and the colour becomes 100 * 255 / 200 = 127.
        for (size_t c = 0; c < 3; ++c) shown += overWhite.pixels[i + c] - overBlack.pixels[i + c];
        int alpha = std::clamp(255 - shown / 3, 0, 255);
        for (size_t c = 0; c < 3; ++c) {
            // A channel can exceed the averaged alpha: 201 at alpha 200 gives 256, which would
            // wrap to 0 without the cap.
            out.pixels[i + c] = alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255, overBlack.pixels[i + c] * 255 / alpha));
        }
        out.pixels[i + 3] = static_cast<uint8_t>(alpha);
    }
    return out;
}

Bitmap Bitmap::Shrunk(int factor) const {
    Bitmap out;
    if (factor < 1) return out;
    out.Resize(width / factor, height / factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Colours add up weighted by alpha, so that see-through pixels lend the edge none of theirs.
            uint64_t sums[4] = {0, 0, 0, 0};
            for (int sy = y * factor; sy < (y + 1) * factor; ++sy) {
                const uint8_t* p = &pixels[(static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(x * factor)) * 4];
                for (int sx = 0; sx < factor; ++sx, p += 4) {
                    for (int c = 0; c < 3; ++c) sums[c] += static_cast<uint64_t>(p[c]) * p[3];
                    sums[3] += p[3];
                }
            }
            uint8_t* o = &out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4];
            uint64_t count = static_cast<uint64_t>(factor) * static_cast<uint64_t>(factor);
            // Adding half the divisor rounds to nearest, and a fully clear block skips the
            // division by zero. With factor 2, two opaque red pixels and two clear ones give red
            // 130050 / 510 = 255 and alpha (510 + 2) / 4 = 128.
            for (int c = 0; c < 3; ++c) o[c] = sums[3] ? static_cast<uint8_t>((sums[c] + sums[3] / 2) / sums[3]) : 0;
            o[3] = static_cast<uint8_t>((sums[3] + count / 2) / count);
        }
    }
    return out;
}

bool PngFile::Encode(const Bitmap& bitmap, std::string& bytes, std::string& error) {
    // The fields are public and may disagree; the encoder reads by width and height alone and
    // would run past a shorter buffer.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4) {
        error = "the image is empty";
        return false;
    }
    // The encoder's callback only appends, so old content would end up ahead of the PNG data.
    bytes.clear();
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, bitmap.width, bitmap.height, 4, bitmap.pixels.data(), bitmap.width * 4)) {
        error = "the image could not be encoded";
        return false;
    }
    return true;
}

bool PngFile::Write(const std::filesystem::path& path, const Bitmap& bitmap, std::string& error) {
    // A folder is never made on the way: a mistyped path is an error, not a new folder somewhere.
    std::error_code code;
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent and skips this check.
    if (!folder.empty() && !std::filesystem::is_directory(folder, code)) {
        error = "there is no folder " + folder.string();
        return false;
    }
    std::string bytes;
    return Encode(bitmap, bytes, error) && DataFile::Write(path, bytes, error);
}

bool PngFile::Read(const std::filesystem::path& path, Bitmap& bitmap, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the decoded size matches what Resize
    // allocates. On failure `bitmap` keeps its old content.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "can't read " + path.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    bitmap.Resize(width, height);
    std::memcpy(bitmap.pixels.data(), data, bitmap.pixels.size());
    stbi_image_free(data);
    return true;
}

} // namespace platform
