#pragma once

#include "app/CommandLineOptions.h"
#include "platform/settings/Json.h"

#include <filesystem>
#include <map>
#include <string>

namespace platform {
class Engine;
}

namespace app {

// What a replay file keeps of the program, and how the program begins a run again from it: the
// options the run was begun with, the sandboxes' keys, and the saved game it started from.
class ReplayOptions {
public:
    // How many replays a window game keeps in DATA_DIR/replays: last.replay, then last.1 to last.4.
    static constexpr int k_KeptReplays = 5;

    // The options and the sandboxes' keys as the run begins (after the window opened, at its size).
    static platform::Json::Value Describe(const CommandLineOptions& options, const platform::Engine& engine);
    // The recorded options into `options` (seed, frame time, clock, scene, screen size, autopilot);
    // false, with the reason, for a record that lacks them.
    static bool Apply(const platform::Json::Value& run, CommandLineOptions& options, std::string& error);
    // Sets the sandboxes' keys as they were; the ones this build does not know are logged and left.
    static void ApplySandboxKeys(const platform::Json::Value& run, platform::Engine& engine);

    // The files of the data folder a run reads: the saved game and its backup, the sandbox leaderboard and
    // the sandbox store's purchases.
    static std::map<std::string, std::string> ReadSavedGame(const std::filesystem::path& folder);
    static bool WriteSavedGame(const std::filesystem::path& folder, const std::map<std::string, std::string>& files,
                               std::string& error);

    // DATA_DIR/replays/last.replay, the older ones moved down a place and the oldest dropped; empty, with
    // the reason, when the folder can't be made.
    static std::filesystem::path NextDefaultReplay(const std::filesystem::path& dataFolder, std::string& error);
};

} // namespace app
