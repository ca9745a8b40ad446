#pragma once

#include "app/CommandLineOptions.h"
#include "platform/replay/ReplayRecording.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class AutomationSession;
class Engine;
class RecordableWebClient;
class ReplayPlayer;
class ReplayRecorder;
class WindowBackend;
}

namespace app {

// The program: sets up the engine with its systems, registers the game's scenes, loads the first one
// and runs the frame loop, in a window unless headless (or no window can be opened), with the
// automation interface when a script is given. It records the run to a replay file when asked (a
// window game always does, to DATA_DIR/replays/last.replay), or plays a recorded one again.
class GameApp {
public:
    // `replay`: the recording to play, its options already applied to `options` (see ReplayOptions).
    explicit GameApp(CommandLineOptions options, std::optional<platform::ReplayRecording> replay = std::nullopt);
    ~GameApp();

    // Runs until the game quits, the script ends, the frame limit or the replay's end is reached; the
    // exit code.
    int Run();

    // The same loop turned inside out, for a host that calls once a frame (the browser): Start, then
    // Step at every turn until it answers Over, then Finish.
    enum class Turn { Frame, Waited, Over };  // a frame ran; none was due (or the automation waits); the end
    // None when the game is under way; else it can't start, and the exit code.
    std::optional<int> Start();
    Turn Step();
    // The exit code of the loop that ended.
    int Finish() { return Finish(m_ExitCode); }

    // The automation is fed by the host, one line at a time (AutomationSession::Execute), and answers
    // into `answers`; for the browser's page. Called before Start. With --script the game then runs
    // frames only when a command asks for them, as on the desktop.
    void AnswerTheHost(std::ostream& answers) { m_HostAnswers = &answers; }
    platform::AutomationSession* Session() { return m_Session.get(); }

    // Makes the data folder when it is missing and checks that files can be written in it; false, with
    // the reason, when the saved game could not be kept there.
    static bool PrepareDataDirectory(const std::filesystem::path& directory, std::string& error);

    platform::Engine& GetEngine() { return *m_Engine; }

private:
    void InstallSystems();
    bool OpenScript();
    void RegisterCommands(platform::AutomationSession& session);
    // Opens the window where the player left it, or as the command line asks; false when the program
    // can't go on without one.
    bool OpenWindow();
    // Where this run is recorded to; empty for none.
    std::filesystem::path RecordingPath();
    void StartRecording();
    // False, having said why, when the replay holds what no replay may: nothing plays then.
    bool StartReplay();
    bool CheckReplayCommands(const platform::AutomationSession& commands) const;
    // What the frame loop says when it ends: the replay's outcome; the exit code.
    int Finish(int code);

    CommandLineOptions m_Options;
    uint64_t m_LogStart;  // the last log line before the program began
    std::map<std::string, std::string> m_SavedGame;  // the data folder's saved game as the program found it
    std::unique_ptr<platform::Engine> m_Engine;
    platform::RecordableWebClient* m_Web = nullptr;
    std::unique_ptr<std::istream> m_ScriptFile;
    std::unique_ptr<platform::AutomationSession> m_Session;
    std::shared_ptr<void> m_WindowPreparation;  // until the first frame is shown
    std::unique_ptr<platform::WindowBackend> m_Window;  // none when headless
    std::optional<platform::ReplayRecording> m_Replay;
    std::unique_ptr<platform::ReplayRecorder> m_Recorder;
    std::unique_ptr<platform::ReplayPlayer> m_Player;
    // Runs the replay's commands when no script does.
    std::unique_ptr<std::istream> m_NoInput;
    std::unique_ptr<std::ostream> m_NoOutput;
    std::unique_ptr<platform::AutomationSession> m_ReplayCommands;
    std::ostream* m_HostAnswers = nullptr;  // the host feeds the automation; none: the script does
    long long m_FramesRun = 0;
    int m_ExitCode = 0;
};

} // namespace app
