#include "replay/BuildIdentity.h"

namespace platform {

// A WebAssembly module carries no linker build id (and the browser build records no replays).
const std::string& BuildIdentity::ProgramBuildId() {
    static const std::string none;
    return none;
}

} // namespace platform
