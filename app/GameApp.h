#pragma once

#include "app/CommandLineOptions.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace platform {
class AutomationSession;
class Engine;
class WindowBackend;
}

namespace app {

// The program: sets up the engine with its systems, registers the game's scenes, loads the first one
// and runs the frame loop, in a window unless headless (or no window can be opened), with the
// automation interface when a script is given.
class GameApp {
public:
    explicit GameApp(CommandLineOptions options);
    ~GameApp();

    // Runs until the game quits, the script ends or the frame limit is reached; the exit code.
    int Run();

    // Makes the data folder when it is missing and checks that files can be written in it; false, with
    // the reason, when the saved game could not be kept there.
    static bool PrepareDataDirectory(const std::filesystem::path& directory, std::string& error);

    platform::Engine& GetEngine() { return *m_Engine; }

private:
    void InstallSystems();
    bool OpenScript();
    // Opens the window where the player left it, or as the command line asks; false when the program
    // can't go on without one.
    bool OpenWindow();

    CommandLineOptions m_Options;
    uint64_t m_LogStart;  // the last log line before the program began
    std::unique_ptr<platform::Engine> m_Engine;
    std::unique_ptr<std::istream> m_ScriptFile;
    std::unique_ptr<platform::AutomationSession> m_Session;
    std::unique_ptr<platform::WindowBackend> m_Window;  // none when headless
};

} // namespace app
