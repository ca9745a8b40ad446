#pragma once

#include "replay/ReplayRecording.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace platform {

// Reads a replay file back, checking it all before anything plays: a file of another format or
// version, or one damaged anywhere (a line that is not one, a check that does not match), is refused
// with the reason. A file without its end mark (the program stopped short) gives the frames up to its
// last check.
class ReplayReader {
public:
    static std::optional<ReplayRecording> Read(const std::filesystem::path& file, std::string& error);
    static std::optional<ReplayRecording> Read(std::istream& input, std::string& error);
    // False, with the reason, when `recording` was made by another build than `build` (its frames would
    // not play the same).
    static bool SameBuild(const ReplayHeader& header, const std::string& build, const std::string& version,
                          std::string& error);
};

} // namespace platform
