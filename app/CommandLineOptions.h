#pragma once

#include "platform/core/LocalClock.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Pixels across and down, and pixels per point (a phone's 2 or 3).
struct ScreenSize {
    int width = 0;
    int height = 0;
    float pixelRatio = 1.0f;
    bool operator==(const ScreenSize&) const = default;
};

// What the command line of vontels-runner asks for.
struct CommandLineOptions {
    bool headless = false;             // no window, no audio device, fixed frame time
    std::string script;                // automation script: a file, or "-" for standard input
    std::filesystem::path dataDirectory;  // settings store and files; empty: the user's data folder
    std::optional<int32_t> seed;       // seeds the random generator at start-up
    float frameTime = 1.0f / 30.0f;    // seconds per headless frame
    std::optional<long long> frames;   // stop after this many frames
    std::string audio = "auto";        // "auto" (sound card, none when headless), "openal" or "null"
    std::string scene;                 // the scene to start in; empty: the game's first scene
    std::optional<int> fps;            // the window's frame cap; 0: none (uncapped); unset: the game's own
    // The 3D scene's share of the screen's size, 0.5 to 1; 0: it follows the frames; unset: the saved
    // setting ("renderScale"), else it follows the frames.
    std::optional<float> renderScale;
    std::optional<platform::LocalDateTime> now;  // where the game's clock starts; none: see EngineSettings
    std::optional<ScreenSize> size;    // the window's size (headless: the screen's); none: the remembered one
    bool fullscreen = false;           // start fullscreen at the desktop's resolution
    std::filesystem::path record;      // write the run to this replay file; empty: see GameApp
    std::filesystem::path replay;      // play this replay file instead of taking input
    bool autopilot = false;            // the bot plays the runs
    bool summary = false;              // at the end, say in a few lines what happened
    bool help = false;
    bool version = false;
};

// None, with a message, for an unknown option or a bad value.
std::optional<CommandLineOptions> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);
// The --help text: the options, where the saved game lives (`saveFolder`) and where the automation
// commands are described (`documentation`, the installed documentation and example scripts; may be empty).
std::string CommandLineUsage(const std::filesystem::path& saveFolder, const std::filesystem::path& documentation);
// $XDG_DATA_HOME/vontels-runner, else ~/.local/share/vontels-runner, else ./vontels-runner-data.
std::filesystem::path DefaultDataDirectory();

} // namespace app
