#include "support/GameWorld.h"

#include "character/PlayerData.h"
#include "content/GameContent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputCommands.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/PointerBridge.h"
#include "platform/ui/UiCommands.h"
#include "platform/ui/UISystem.h"
#include "platform/window/WindowCommands.h"
#include "track/ThemeData.h"
#include "track/ThemeDatabase.h"
#include "track/TrackManager.h"

namespace testing_support {

using namespace platform;

GameWorld::GameWorld(int themeIndex) {
    Log::SetEcho(false);
    // The game's state belongs to the engine: each world starts as a new program would.
    engine = std::make_unique<Engine>();
    engine->Random().Seed(1);
    engine->AddSystem(std::make_unique<SettingsStore>());
    InputSystem& input = engine->AddSystem(std::make_unique<InputSystem>());
    engine->AddSystem(std::make_unique<PointerBridge>());
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    engine->AddSystem(std::make_unique<AudioSystem>());
    engine->AddSystem(std::make_unique<TweenSystem>());
    renderer = &engine->AddSystem(std::make_unique<RenderSystem>());
    engine->AddSystem(std::make_unique<UISystem>()).AttachTo(*renderer);
    content::RegisterContent(*engine);
    m_Session = std::make_unique<AutomationSession>(*engine, m_NoInput, m_Answers);
    RegisterCoreCommands(*m_Session);
    RegisterInputCommands(*m_Session, input);
    RegisterUiCommands(*m_Session);
    RegisterWindowCommands(*m_Session, nullptr);
    content::RegisterAutomation(*m_Session);

    // As the program starts: the splash makes the music player, which loads the catalogues, then
    // opens the main scene.
    engine->LoadScene(content::FirstSceneName());
    engine->ApplySceneRequests();
    for (int i = 0; i < 200 && !engine->FindByName("TrackManager", true); ++i) engine->RunFrame(k_FrameTime);
    engine->RunFrames(2);
    if (themeIndex > 0 && PlayerData::instance() && ThemeDatabase::dictionnary()) {
        PlayerData::instance()->themes = {ThemeDatabase::dictionnary()->at(static_cast<size_t>(themeIndex))->themeName};
    }
    if (SceneObject* trackObject = engine->FindByName("TrackManager", true)) track = trackObject->GetComponent<TrackManager>();
}

bool GameWorld::Command(const std::string& line) { return m_Session->Replay(line).ok; }

bool GameWorld::BeginRun(int seed) {
    if (!track || !Command("begin-run " + std::to_string(seed))) return false;
    return track->Owner().IsActiveInHierarchy();
}

} // namespace testing_support
