#include "app/GameApp.h"

#include "app/ProgramFiles.h"
#include "app/ReplayOptions.h"
#include "app/RunSummary.h"
#include "content/GameContent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/AutomationSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Digest.h"
#include "platform/core/Log.h"
#include "platform/input/InputCommands.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderCommands.h"
#include "platform/render/RenderSystem.h"
#include "platform/replay/BuildIdentity.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/sdk/RecordableWebClient.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdk/web/FetchWebClient.h"
#else
#include "platform/sdk/curl/CurlWebClient.h"
#endif
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/sdk/sandbox/SdkCommands.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/window/FullscreenSwitch.h"
#include "platform/window/WindowBackend.h"
#include "platform/window/WindowCommands.h"
#include "platform/ui/PointerBridge.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiCommands.h"
#include "qa/Autopilot.h"
#include "qa/RunHash.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace app {

namespace {

// The saved setting that fixes the 3D scene's share of the window's size (0.5 to 1); without it, or
// at 0, the scale follows the frames.
constexpr const char* k_RenderScaleKey = "renderScale";

} // namespace

GameApp::GameApp(CommandLineOptions options, std::optional<platform::ReplayRecording> replay)
    : m_Options(std::move(options)), m_LogStart(platform::Log::LastSequence()), m_Replay(std::move(replay)) {
    // The window's driver loads while the engine and the content are set up.
    if (!m_Options.headless) m_WindowPreparation = platform::WindowBackend::Prepare(platform::WindowBackend::Names().front());
    // A recorded run has a clock that starts at a known time: the system's now, to the second.
    if (!m_Options.headless && !RecordingPath().empty() && !m_Options.now) m_Options.now = platform::LocalClock().Now(0.0);
    if (!m_Replay) m_SavedGame = ReplayOptions::ReadSavedGame(m_Options.dataDirectory.empty() ? DefaultDataDirectory() : m_Options.dataDirectory);
    platform::EngineSettings settings;
    settings.productName = "Vontels Runner";
    settings.version = VR_VERSION;
    settings.headless = m_Options.headless;
    settings.frameTime = m_Options.frameTime;
    settings.clockStart = m_Options.now;
    settings.dataDirectory = m_Options.dataDirectory.empty() ? DefaultDataDirectory() : m_Options.dataDirectory;
    settings.filesDirectory = ProgramFiles::DataFolder();
    settings.desktopId = VR_APP_ID;
    if (!settings.filesDirectory.empty()) settings.windowIcon = (settings.filesDirectory / VR_ICON_FROM_DATA).lexically_normal();
    m_Engine = std::make_unique<platform::Engine>(settings);
    if (m_Options.seed) m_Engine->Random().Seed(*m_Options.seed);
    InstallSystems();
    content::RegisterContent(*m_Engine);
}

GameApp::~GameApp() {
    m_Recorder.reset();
    m_Player.reset();
    m_ReplayCommands.reset();
    m_Session.reset();
    m_Engine->FindSystem<platform::FullscreenSwitch>()->SetWindow(nullptr);
    m_Window.reset();
    m_Engine.reset();
}

void GameApp::InstallSystems() {
    // The order is the order of each frame's hooks: input first, then what reads it; the UI goes
    // after the renderer it paints into, so that it is removed before it.
    const auto& directory = m_Engine->Settings().dataDirectory;
    auto& store = m_Engine->AddSystem(std::make_unique<platform::SettingsStore>(directory / "settings.json"));
    auto& input = m_Engine->AddSystem(std::make_unique<platform::InputSystem>());
    m_Engine->AddSystem(std::make_unique<platform::PointerBridge>());
    // The phone SDKs' sandboxes answer at the start of a frame, as input does.
    platform::SandboxSdks::Install(*m_Engine);
    // Web answers reach the game at the start of a frame, so that a replay gives them at the same one; a
    // replay asks nobody.
    std::unique_ptr<platform::WebClient> real;
#ifdef __EMSCRIPTEN__
    if (!m_Replay) real = std::make_unique<platform::FetchWebClient>(*m_Engine);
#else
    if (!m_Replay) real = std::make_unique<platform::CurlWebClient>(*m_Engine);
#endif
    auto web = std::make_unique<platform::RecordableWebClient>(std::move(real));
    m_Web = web.get();
    m_Engine->AddSystem<platform::WebClient>(std::move(web));
    m_Engine->AddSystem(std::make_unique<platform::PhysicsWorld>());
    // Headless runs are silent unless the sound card is asked for.
    bool soundCard = m_Options.audio == "openal" || (m_Options.audio == "auto" && !m_Options.headless);
    // The sound device opens on the audio thread while the window opens and draws the splash.
    platform::AudioSystem::BackendOpener open;
    if (soundCard) open = [] { return platform::AudioSystem::OpenBackend(platform::AudioBackendKind::OpenAL); };
    m_Engine->AddSystem(std::make_unique<platform::AudioSystem>(std::move(open)));
    m_Engine->AddSystem(std::make_unique<platform::TweenSystem>());
    auto& renderer = m_Engine->AddSystem(std::make_unique<platform::RenderSystem>());
    m_Engine->AddSystem(std::make_unique<platform::UISystem>()).AttachTo(renderer);
    m_Engine->AddSystem(std::make_unique<platform::FullscreenSwitch>());  // told of the window once it opens
    // The 3D scene's scale: the command line's, else the saved game's setting, else it follows the frames.
    float scale = m_Options.renderScale.value_or(store.GetFloat(k_RenderScaleKey, 0.0f));
    renderer.SceneScale().SetFixed(scale > 0.0f ? std::optional<float>(scale) : std::nullopt);
    // A headless screen keeps this size; a window reports its own once it is open.
    if (m_Options.size) {
        renderer.SetScreenSize(m_Options.size->width, m_Options.size->height, m_Options.size->pixelRatio);
        input.SetScreenSize(m_Options.size->width, m_Options.size->height);
    }
}

namespace {

constexpr std::string_view k_WriteProbe = ".write-test-";

// A probe file a start left when it was killed between making and removing it: the probe's prefix and
// the six letters or digits mkstemp puts in place of XXXXXX.
bool IsLeftProbe(const std::filesystem::directory_entry& entry) {
    std::string name = entry.path().filename().string();
    if (name.size() != k_WriteProbe.size() + 6 || name.rfind(k_WriteProbe, 0) != 0) return false;
    for (size_t i = k_WriteProbe.size(); i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    std::error_code code;
    return entry.is_regular_file(code);
}

void RemoveLeftProbes(const std::filesystem::path& directory) {
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(directory, code)) {
        if (IsLeftProbe(entry)) std::filesystem::remove(entry.path(), code);
    }
}

} // namespace

bool GameApp::PrepareDataDirectory(const std::filesystem::path& directory, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(directory, code);
    if (code) {
        error = "the data folder " + directory.string() + " can't be made: " + code.message();
        return false;
    }
    RemoveLeftProbes(directory);
    // A file made and let go again: the saves would fail the same way. A file with no name goes with the
    // program whatever ends it; where the file system has no such files, a named one is made and removed.
    int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    std::string probe = (directory / (std::string(k_WriteProbe) + "XXXXXX")).string();
    fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "the data folder " + directory.string() + " can't be written: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool GameApp::OpenScript() {
    std::istream* input = &std::cin;
    std::ostream* output = &std::cout;
    if (m_HostAnswers) {
        // No lines to read: the host hands them over one by one.
        m_NoInput = std::make_unique<std::istringstream>();
        input = m_NoInput.get();
        output = m_HostAnswers;
    } else if (m_Options.script.empty()) {
        return true;
    } else if (m_Options.script != "-") {
        std::error_code code;
        if (std::filesystem::is_directory(m_Options.script, code)) {
            std::fprintf(stderr, "vontels-runner: the script %s is a folder, not a file\n", m_Options.script.c_str());
            return false;
        }
        auto file = std::make_unique<std::ifstream>(m_Options.script);
        if (!*file) {
            std::fprintf(stderr, "vontels-runner: the script %s can't be opened: %s\n", m_Options.script.c_str(),
                         std::strerror(errno));
            return false;
        }
        m_ScriptFile = std::move(file);
        input = m_ScriptFile.get();
    }
    m_Session = std::make_unique<platform::AutomationSession>(*m_Engine, *input, *output);
    // The first "log" answers what start-up said too (a damaged save, a missing sound device).
    m_Session->LogCursor() = m_LogStart;
    RegisterCommands(*m_Session);
    return true;
}

// Shared by the script's session and the one StartReplay makes, so a recorded command finds the
// same handlers. Window commands are left to Run, since there is no window yet when a script is
// opened.
void GameApp::RegisterCommands(platform::AutomationSession& session) {
    platform::RegisterCoreCommands(session);
    platform::RegisterInputCommands(session, *m_Engine->FindSystem<platform::InputSystem>());
    platform::RegisterUiCommands(session);
    platform::RegisterRenderCommands(session);
    platform::SandboxSdks sdks = platform::SandboxSdks::Find(*m_Engine);
    platform::RegisterSdkCommands(session, sdks.network, sdks.Families());
    content::RegisterAutomation(session);
}

bool GameApp::OpenWindow() {
    if (m_Options.headless) return true;
    platform::WindowPlacement placement;
    placement.width = platform::RenderSystem::k_DefaultWidth;
    placement.height = platform::RenderSystem::k_DefaultHeight;
    placement = platform::WindowPlacement::Remembered(*m_Engine->FindSystem<platform::SettingsStore>(), placement);
    if (m_Options.size) {
        placement.width = m_Options.size->width;
        placement.height = m_Options.size->height;
    }
    if (m_Options.fullscreen) placement.fullscreen = true;
    std::string error;
    m_Window = platform::WindowBackend::Open(platform::WindowBackend::Names().front(), *m_Engine, placement, error);
    if (m_Window) {
        m_Window->SetFrameCap(m_Options.fps);
        m_Engine->FindSystem<platform::FullscreenSwitch>()->SetWindow(m_Window.get());
        return true;
    }
    if (!m_Session && !m_Options.frames && !m_Replay) {
        std::fprintf(stderr,
                     "vontels-runner: no window could be opened (%s); without a display, run with --headless and "
                     "--script or --frames (see --help)\n",
                     error.c_str());
        return false;
    }
    std::fprintf(stderr, "vontels-runner: no window could be opened (%s): running headless\n", error.c_str());
    return true;
}


std::filesystem::path GameApp::RecordingPath() {
#ifdef __EMSCRIPTEN__
    // Every file of the browser's data folder goes to its storage at each save: no replays there.
    return {};
#endif
    if (m_Replay) return {};
    if (!m_Options.record.empty()) return m_Options.record;
    if (m_Options.headless) return {};
    // A window game keeps its last few runs, so that a strange one can be played again and reported.
    return m_Options.dataDirectory.empty() ? DefaultDataDirectory() / "replays" / "last.replay"
                                           : m_Options.dataDirectory / "replays" / "last.replay";
}

void GameApp::StartRecording() {
    std::filesystem::path file = RecordingPath();
    if (file.empty()) return;
    std::string error;
    // On failure this leaves `file` empty and the reason in `error`, which the check before Start
    // picks up.
    if (m_Options.record.empty()) file = ReplayOptions::NextDefaultReplay(m_Engine->Settings().dataDirectory, error);
    platform::ReplayHeader header;
    header.build = platform::BuildIdentity::ProgramBuildId();
    header.version = VR_VERSION;
    header.run = ReplayOptions::Describe(m_Options, *m_Engine);
    header.files = m_SavedGame;
    platform::Engine& engine = *m_Engine;
    // The lambda holds the engine by reference, so the recorder must not outlive it. The recorder
    // stays local until Start succeeds; a failure is logged, m_Recorder stays null and the game
    // runs on unrecorded.
    auto recorder = std::make_unique<platform::ReplayRecorder>(engine, [&engine] { return RunHash::Of(engine); });
    if (file.empty() || !recorder->Start(file, header, error)) {
        platform::Log::Error("This run is not recorded: {}", error);
        return;
    }
    recorder->Listen(m_Session.get(), m_Window.get(), m_Web);
    platform::Log::Info("Recording the run to {}", file.string());
    m_Recorder = std::move(recorder);
}

bool GameApp::CheckReplayCommands(const platform::AutomationSession& commands) const {
    for (const platform::ReplayFrame& frame : m_Replay->frames) {
        for (const platform::ReplayEvent& event : frame.events) {
            std::string why;
            if (event.kind != platform::ReplayEvent::Kind::Command || commands.Replayable(event.line, why)) continue;
            std::fprintf(stderr,
                         "vontels-runner: the replay %s can't be played: line %zu holds %s; a replay may hold only "
                         "the commands that steer the game (input, presses, the sandboxes' answers, a run and its "
                         "seed), none that writes files or ends the program\n",
                         m_Options.replay.c_str(), event.lineNumber, why.c_str());
            return false;
        }
    }
    return true;
}

bool GameApp::StartReplay() {
    platform::Engine& engine = *m_Engine;
    const platform::Json::Value& run = m_Replay->header.run;
    ReplayOptions::ApplySandboxKeys(run, engine);
    platform::AutomationSession* commands = m_Session.get();
    if (commands) {
        commands->RefuseActing("a replay is playing; only commands that look (status, tree, frames...) run");
    } else {
        m_NoInput = std::make_unique<std::istringstream>();
        m_NoOutput = std::make_unique<std::ostream>(nullptr);
        m_ReplayCommands = std::make_unique<platform::AutomationSession>(engine, *m_NoInput, *m_NoOutput);
        RegisterCommands(*m_ReplayCommands);
        platform::RegisterWindowCommands(*m_ReplayCommands, m_Window.get());
        commands = m_ReplayCommands.get();
    }
    // What a replay holds came from outside: it is checked before anything plays.
    if (!CheckReplayCommands(*commands)) return false;
    m_Player = std::make_unique<platform::ReplayPlayer>(engine, std::move(*m_Replay), [&engine] { return RunHash::Of(engine); });
    m_Replay.reset();
    m_Player->Listen(*commands, m_Window.get(), m_Web);
    // The game plays at the recording's size, whatever the window got.
    platform::WindowEvent size;
    size.kind = platform::WindowEvent::Kind::Resized;
    size.width = m_Options.size->width;
    size.height = m_Options.size->height;
    size.pixelRatio = m_Options.size->pixelRatio;
    platform::DeliverWindowEvent(engine, size);
    if (m_Window) m_Window->RequestSize(size.width, size.height);
    return true;
}

int GameApp::Run() {
    if (std::optional<int> failed = Start()) return *failed;
    while (Step() != Turn::Over) {
    }
    return Finish(m_ExitCode);
}

std::optional<int> GameApp::Start() {
    std::string scene = m_Options.scene.empty() ? content::FirstSceneName() : m_Options.scene;
    if (!m_Engine->HasScene(scene)) {
        std::fprintf(stderr, "vontels-runner: there is no scene named \"%s\"\n", scene.c_str());
        return 2;
    }
    if (!OpenScript() || !OpenWindow()) return 1;
    // Known before a replay's check: a recording may hold a screen turned (`screen`).
    if (m_Session) platform::RegisterWindowCommands(*m_Session, m_Window.get());
    if (m_Replay) {
        if (!StartReplay()) return 1;
    } else {
        StartRecording();
    }
    if (m_Options.autopilot) Autopilot::Of(*m_Engine).SetOn(true);
    m_Engine->LoadScene(scene);
    m_Engine->ApplySceneRequests();
    if (m_Player) m_Player->Begin();
    return std::nullopt;
}

GameApp::Turn GameApp::Step() {
    if (m_Engine->QuitRequested()) return Turn::Over;
    if (m_Options.frames && m_FramesRun >= *m_Options.frames) return Turn::Over;
    if (m_Session && m_HostAnswers) {
        if (m_Session->Finished()) return Turn::Over;
        // A script's frames run when its commands ask for them; the host's next line may.
        if (!m_Options.script.empty() && !m_Session->WaitsForFrames()) return Turn::Waited;
    } else if (m_Session && !m_Session->BeforeFrame()) {
        return Turn::Over;
    }
    if (m_Window && !m_Window->FrameDue()) return Turn::Waited;
    float delta = m_Engine->Settings().frameTime;
    if (m_Window) {
        delta = m_Window->NextFrame();
        if (!m_Window->PumpEvents()) return Turn::Over;
    }
    if (m_Player) {
        if (!m_Player->HasFrames()) return Turn::Over;
        delta = m_Player->NextDelta();
    }
    m_Engine->RunFrame(delta);
    ++m_FramesRun;
    // What the window's driver was readied with is let go once the first frame is shown.
    m_WindowPreparation.reset();
    if (m_Recorder) m_Recorder->EndFrame();
    std::string error;
    if (m_Player && !m_Player->AfterFrame(error)) {
        std::fprintf(stderr, "vontels-runner: %s\n", error.c_str());
        m_ExitCode = 1;
        return Turn::Over;
    }
    if (m_Session) m_Session->AfterFrame();
    return Turn::Frame;
}

int GameApp::Finish(int code) {
    if (m_Recorder) m_Recorder->Finish();
    if (m_Options.summary) std::fputs(RunSummary::Of(*m_Engine, m_Engine->Settings().dataDirectory / "screenshots").c_str(), stdout);
    if (m_Player && code == 0) {
        const platform::ReplayRecording& recording = m_Player->Recording();
        uint64_t played = m_Player->FramesPlayed();
        std::string end = !m_Player->HasFrames()
                              ? (recording.complete ? "to its end" : "to where the recording stops: it was not closed by the game that recorded it, which stopped there")
                              : "of " + std::to_string(recording.frames.size());
        std::fprintf(stderr, "vontels-runner: replayed %llu frames %s; every frame's state matched the recording (hash %s)\n",
                     static_cast<unsigned long long>(played), end.c_str(),
                     platform::Digest::Hex(RunHash::Of(*m_Engine)).c_str());
    }
    // Every way out ends here, between two frames: the game keeps what must outlive it (a run in
    // progress ends uncredited), and the settings store is flushed, whole, when the engine ends.
    m_Engine->NotifyApplicationQuit();
    // The next start opens the window where the player left it (the store is written at shutdown);
    // what came with the quit, such as a resize a moment before a logout, counts too. A replay's window
    // takes the recording's size, which is not the player's choice.
    if (m_Window && !m_Player) {
        m_Window->PumpEvents();
        m_Window->Placement().Remember(*m_Engine->FindSystem<platform::SettingsStore>());
    }
    m_Window.reset();
    return code;
}

} // namespace app
