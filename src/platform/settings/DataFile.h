#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Whole-file reads and writes of the game's data folder whose every failure (a missing or
// unwritable folder, a full disk, a short read) is answered with a reason instead of passing silently.
class DataFile {
public:
    // Overwrites `path` in place with `bytes`, creating the folders above it.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    // The same through a temporary file flushed to disk and renamed over `path`: a failed write
    // leaves the previous file as it was. (In the browser the file then goes on to its storage.)
    static bool Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    static bool Read(const std::filesystem::path& path, std::string& bytes, std::string& error);
};

} // namespace platform
