#include "app/CommandLineOptions.h"
#include "app/GameApp.h"
#include "app/ProgramFiles.h"
#include "app/ReplayOptions.h"
#include "platform/replay/BuildIdentity.h"
#include "platform/replay/ReplayReader.h"

#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A folder of its own under the system's temporary folder; empty when none can be made.
std::filesystem::path MakeReplayFolder() {
    std::error_code code;
    std::string pattern = (std::filesystem::temp_directory_path(code) / "vontels-runner-replay-XXXXXX").string();
    if (code || !::mkdtemp(pattern.data())) return {};
    return pattern;
}

// Reads the replay and readies the options and the folder it plays in; none, with the reason, when it
// can't be played.
std::optional<platform::ReplayRecording> LoadReplay(app::CommandLineOptions& options, std::string& error) {
    auto recording = platform::ReplayReader::Read(options.replay, error);
    if (!recording) return std::nullopt;
    if (!platform::ReplayReader::SameBuild(recording->header, platform::BuildIdentity::ProgramBuildId(), VR_VERSION,
                                           error) ||
        !app::ReplayOptions::Apply(recording->header.run, options, error)) {
        return std::nullopt;
    }
    // The replay plays from the saved game it recorded, never the player's own.
    options.dataDirectory = MakeReplayFolder();
    if (options.dataDirectory.empty()) {
        error = "there is no temporary folder to play it in";
        return std::nullopt;
    }
    if (!app::ReplayOptions::WriteSavedGame(options.dataDirectory, recording->header.files, error)) {
        std::error_code code;
        std::filesystem::remove_all(options.dataDirectory, code);
        return std::nullopt;
    }
    return recording;
}

// Mesa's software rasteriser starts a thread per core and wakes them all for every frame. At a
// frame cap two draw a frame in a fraction of its time, and each one more costs only its waking
// (on fifteen cores a turning character in the menu cost four times the CPU). Uncapped, twice as many
// as the cores the game may run on: with one a core the threads finish a frame's tiles unevenly and
// one core waits for the other (on two cores a run drew about 250 frames a second so, 370 with four
// threads). A player's own LP_NUM_THREADS wins; a graphics card's driver ignores it. Set here,
// before any thread of the game or of a library is started.
void SetSoftwareRasteriserThreads(const app::CommandLineOptions& options) {
    if (options.headless) return;
    if (options.fps != 0) {
        setenv("LP_NUM_THREADS", "2", 0);
        return;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    constexpr int k_MostThreads = 16;  // Mesa's own limit
    setenv("LP_NUM_THREADS", std::to_string(std::clamp(2 * cores, 2, k_MostThreads)).c_str(), 0);
}

// With no session bus to find (no address given, no $XDG_RUNTIME_DIR/bus), D-Bus would launch one for
// the window's input method and screen saver (dbus-launch: 9 ms of a start under Xvfb, and a daemon
// left behind where it is installed), only to find neither on it. The address "disabled:" says at
// once that there is none; a bus that is there is used as before. Set before any thread starts.
void SkipLaunchingASessionBus(const app::CommandLineOptions& options) {
    if (options.headless || std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code code;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", code)) return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(arguments, error);
    if (!options) {
        std::fprintf(stderr, "vontels-runner: %s (see vontels-runner --help)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::filesystem::path save = options->dataDirectory.empty() ? app::DefaultDataDirectory() : options->dataDirectory;
        std::fputs(app::CommandLineUsage(save, app::ProgramFiles::DocumentationFolder()).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts("vontels-runner " VR_VERSION);
        return 0;
    }
    SetSoftwareRasteriserThreads(*options);
    SkipLaunchingASessionBus(*options);
    if (!options->replay.empty()) {
        std::optional<platform::ReplayRecording> recording = LoadReplay(*options, error);
        if (!recording) {
            std::fprintf(stderr, "vontels-runner: the replay %s can't be played: %s\n", options->replay.c_str(), error.c_str());
            return 1;
        }
        int code = 0;
        {
            app::GameApp game(*options, std::move(recording));
            code = game.Run();
        }
        std::error_code removed;
        std::filesystem::remove_all(options->dataDirectory, removed);
        return code;
    }
    if (options->dataDirectory.empty()) options->dataDirectory = app::DefaultDataDirectory();
    if (!app::GameApp::PrepareDataDirectory(options->dataDirectory, error)) {
        std::fprintf(stderr, "vontels-runner: %s; choose another with --data-dir\n", error.c_str());
        return 1;
    }
    app::GameApp game(*options);
    return game.Run();
}
