#include "app/GameApp.h"

#include "content/GameContent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/AutomationSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputCommands.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/SettingsStore.h"

#include <fstream>
#include <iostream>

namespace app {

GameApp::GameApp(CommandLineOptions options) : m_Options(std::move(options)) {
    platform::EngineSettings settings;
    settings.headless = m_Options.headless;
    settings.frameTime = m_Options.frameTime;
    settings.dataDirectory = m_Options.dataDirectory.empty() ? DefaultDataDirectory() : m_Options.dataDirectory;
    m_Engine = std::make_unique<platform::Engine>(settings);
    if (m_Options.seed) m_Engine->GetRandom().Seed(*m_Options.seed);
    InstallSystems();
    content::RegisterContent(*m_Engine);
}

GameApp::~GameApp() {
    m_Session.reset();
    m_Engine.reset();
}

void GameApp::InstallSystems() {
    const auto& directory = m_Engine->Settings().dataDirectory;
    m_Engine->AddSystem(std::make_unique<platform::SettingsStore>(directory / "settings.json"));
    m_Engine->AddSystem(std::make_unique<platform::InputSystem>());
    m_Engine->AddSystem(std::make_unique<platform::PhysicsWorld>());
    // Headless runs are silent unless the sound card is asked for.
    bool soundCard = m_Options.audio == "openal" || (m_Options.audio == "auto" && !m_Options.headless);
    auto backend = platform::AudioSystem::OpenBackend(soundCard ? platform::AudioBackendKind::OpenAL
                                                                : platform::AudioBackendKind::Null);
    m_Engine->AddSystem(std::make_unique<platform::AudioSystem>(std::move(backend)));
}

bool GameApp::OpenScript() {
    if (m_Options.script.empty()) return true;
    std::istream* input = &std::cin;
    if (m_Options.script != "-") {
        auto file = std::make_unique<std::ifstream>(m_Options.script);
        if (!*file) {
            platform::Log::Error("The script {} can't be opened", m_Options.script);
            return false;
        }
        m_ScriptFile = std::move(file);
        input = m_ScriptFile.get();
    }
    m_Session = std::make_unique<platform::AutomationSession>(*m_Engine, *input, std::cout);
    platform::RegisterCoreCommands(*m_Session);
    platform::RegisterInputCommands(*m_Session, *m_Engine->FindSystem<platform::InputSystem>());
    content::RegisterAutomation(*m_Session);
    return true;
}

int GameApp::Run() {
    if (!OpenScript()) return 1;
    if (!m_Options.headless) {
        platform::Log::Warning("This build has no window yet: running headless");
    }
    m_Engine->LoadScene(content::FirstSceneName());
    m_Engine->ApplySceneRequests();

    long long frames = 0;
    float frameTime = m_Engine->Settings().frameTime;
    while (!m_Engine->QuitRequested()) {
        if (m_Options.frames && frames >= *m_Options.frames) break;
        if (m_Session && !m_Session->BeforeFrame()) break;
        m_Engine->RunFrame(frameTime);
        ++frames;
        if (m_Session) m_Session->AfterFrame();
    }
    return 0;
}

} // namespace app
