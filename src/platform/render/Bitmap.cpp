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
    std::fill(pixels.begin(), pixels.end(), 0);
}

Bitmap Bitmap::FromBottomUp(int width, int height, std::span<const uint8_t> pixels) {
    Bitmap bitmap;
    bitmap.Resize(width, height);
    size_t row = static_cast<size_t>(bitmap.width) * 4;
    if (pixels.size() < row * static_cast<size_t>(bitmap.height)) return bitmap;
    for (int y = 0; y < bitmap.height; ++y) {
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

bool PngFile::Encode(const Bitmap& bitmap, std::string& bytes, std::string& error) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4) {
        error = "the image is empty";
        return false;
    }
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
