#pragma once

#include "replay/ReplayRecording.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace platform {

// Reads a replay file back, checking it all before anything plays: a file of another format or
// version, larger than any recording, damaged anywhere (a line that is not one, a check that does not
// match) or cut off (it ends between two checks) is refused with the reason. A file that ends at a
// check without its end mark (the program recording it stopped there) gives the frames up to that
// check. Lines may end with CR LF.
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
