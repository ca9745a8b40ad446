#include "app/GameApp.h"

#include "app/ProgramFiles.h"
#include "content/GameContent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/AutomationSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputCommands.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderCommands.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/curl/CurlWebClient.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/sdk/sandbox/SdkCommands.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/window/WindowBackend.h"
#include "platform/ui/PointerBridge.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiCommands.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace app {

GameApp::GameApp(CommandLineOptions options) : m_Options(std::move(options)), m_LogStart(platform::Log::LastSequence()) {
    platform::EngineSettings settings;
    settings.productName = "Vontels Runner";
    settings.version = VR_VERSION;
    settings.headless = m_Options.headless;
    settings.frameTime = m_Options.frameTime;
    settings.clockStart = m_Options.now;
    settings.dataDirectory = m_Options.dataDirectory.empty() ? DefaultDataDirectory() : m_Options.dataDirectory;
    settings.filesDirectory = ProgramFiles::DataFolder();
    m_Engine = std::make_unique<platform::Engine>(settings);
    if (m_Options.seed) m_Engine->Random().Seed(*m_Options.seed);
    InstallSystems();
    content::RegisterContent(*m_Engine);
}

GameApp::~GameApp() {
    m_Session.reset();
    m_Window.reset();
    m_Engine.reset();
}

void GameApp::InstallSystems() {
    // The order is the order of each frame's hooks: input first, then what reads it; the UI goes
    // after the renderer it paints into, so that it is removed before it.
    const auto& directory = m_Engine->Settings().dataDirectory;
    m_Engine->AddSystem(std::make_unique<platform::SettingsStore>(directory / "settings.json"));
    auto& input = m_Engine->AddSystem(std::make_unique<platform::InputSystem>());
    m_Engine->AddSystem(std::make_unique<platform::PointerBridge>());
    // The phone SDKs' sandboxes answer at the start of a frame, as input does.
    platform::SandboxSdks::Install(*m_Engine);
    m_Engine->AddSystem<platform::WebClient>(std::make_unique<platform::CurlWebClient>(*m_Engine));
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
    // A headless screen keeps this size; a window reports its own once it is open.
    if (m_Options.size) {
        renderer.SetScreenSize(m_Options.size->width, m_Options.size->height);
        input.SetScreenSize(m_Options.size->width, m_Options.size->height);
    }
}

bool GameApp::PrepareDataDirectory(const std::filesystem::path& directory, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(directory, code);
    if (code) {
        error = "the data folder " + directory.string() + " can't be made: " + code.message();
        return false;
    }
    // A file made and removed again: the saves would fail the same way.
    std::string probe = (directory / ".write-test-XXXXXX").string();
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "the data folder " + directory.string() + " can't be written: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool GameApp::OpenScript() {
    if (m_Options.script.empty()) return true;
    std::istream* input = &std::cin;
    if (m_Options.script != "-") {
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
    m_Session = std::make_unique<platform::AutomationSession>(*m_Engine, *input, std::cout);
    // The first "log" answers what start-up said too (a damaged save, a missing sound device).
    m_Session->LogCursor() = m_LogStart;
    platform::RegisterCoreCommands(*m_Session);
    platform::RegisterInputCommands(*m_Session, *m_Engine->FindSystem<platform::InputSystem>());
    platform::RegisterUiCommands(*m_Session);
    platform::RegisterRenderCommands(*m_Session);
    platform::SandboxSdks sdks = platform::SandboxSdks::Find(*m_Engine);
    platform::RegisterSdkCommands(*m_Session, sdks.network, sdks.Families());
    content::RegisterAutomation(*m_Session);
    return true;
}

int GameApp::Run() {
    std::string scene = m_Options.scene.empty() ? content::FirstSceneName() : m_Options.scene;
    if (!m_Engine->HasScene(scene)) {
        std::fprintf(stderr, "vontels-runner: there is no scene named \"%s\"\n", scene.c_str());
        return 2;
    }
    if (!OpenScript()) return 1;
    if (!m_Options.headless) {
        std::string error;
        ScreenSize size = m_Options.size.value_or(ScreenSize{platform::RenderSystem::k_DefaultWidth, platform::RenderSystem::k_DefaultHeight});
        m_Window = platform::WindowBackend::Open("sdl", *m_Engine, size.width, size.height, error);
        if (m_Window) m_Window->SetFrameCap(m_Options.fps);
        if (!m_Window && !m_Session && !m_Options.frames) {
            std::fprintf(stderr,
                         "vontels-runner: no window could be opened (%s); without a display, run with --headless and "
                         "--script or --frames (see --help)\n",
                         error.c_str());
            return 1;
        }
        if (!m_Window) {
            std::fprintf(stderr, "vontels-runner: no window could be opened (%s): running headless\n", error.c_str());
        }
    }
    m_Engine->LoadScene(scene);
    m_Engine->ApplySceneRequests();

    long long frames = 0;
    float frameTime = m_Engine->Settings().frameTime;
    while (!m_Engine->QuitRequested()) {
        if (m_Options.frames && frames >= *m_Options.frames) break;
        if (m_Session && !m_Session->BeforeFrame()) break;
        float delta = frameTime;
        if (m_Window) {
            delta = m_Window->NextFrame();
            if (!m_Window->PumpEvents()) break;
        }
        m_Engine->RunFrame(delta);
        ++frames;
        if (m_Session) m_Session->AfterFrame();
    }
    m_Window.reset();
    return 0;
}

} // namespace app
