#pragma once

#include <filesystem>
#include <string>

namespace platform {
class Engine;
}

namespace app {

// What happened in a few lines for a person: where the game got to, the run (the one going, or the
// autopilot's last), its distance, score and coins, the hits and power-ups, and a picture of the last
// frame in `pictures` (or why there is none).
class RunSummary {
public:
    static std::string Of(platform::Engine& engine, const std::filesystem::path& pictures);
};

} // namespace app
