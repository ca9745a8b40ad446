#pragma once

#include <string>

namespace platform {

// Which build of the program is running: the linker's build id of the program file (a digest of its
// contents, in hex), so that two builds from different sources never share it. Empty when the program
// carries none.
class BuildIdentity {
public:
    static const std::string& ProgramBuildId();
};

} // namespace platform
