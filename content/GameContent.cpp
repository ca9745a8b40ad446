#include "content/GameContent.h"

#include "character/Character.h"
#include "character/ConsumableDatabase.h"
#include "character/MissionUI.h"
#include "content/ThemeContent.h"
#include "content/audio/GameMixer.h"
#include "content/audio/GameMusic.h"
#include "content/audio/GameSounds.h"
#include "content/audio/ObstacleSounds.h"
#include "content/audio/MusicPlayerTemplate.h"
#include "content/characters/CharacterContent.h"
#include "content/demo/IconPortrait.h"
#include "content/demo/RenderDemo.h"
#include "content/menus/MenuScreens.h"
#include "content/run/AutopilotRoute.h"
#include "content/run/PowerupTemplates.h"
#include "content/run/RunAutomation.h"
#include "content/run/RunObjects.h"
#include "content/run/RunScreen.h"
#include "content/services/ServicesContent.h"
#include "content/shop/ShopAutomation.h"
#include "content/shop/ShopContent.h"
#include "content/shop/StoreContent.h"
#include "content/splash/StartUpScreens.h"
#include "content/ui/UiStyle.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/GameOverState.h"
#include "flow/GameState.h"
#include "flow/LoadoutState.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/AutomationSession.h"
#include "platform/core/Digest.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "qa/RunHash.h"
#include "track/WorldCurver.h"

namespace content {

namespace {

template <class State>
platform::Ref<AState> AddState(platform::Engine& engine, platform::SceneObject& parent, const char* name) {
    return platform::Ref<AState>(&engine.CreateObject(name, parent).AddComponent<State>());
}

// The menus: the main menu, the loadout and the game over, each on its canvas, the mission popup over
// them, and the stage of their 3D characters.
void BuildMenus(platform::Scene& scene, const std::vector<platform::Ref<AState>>& states, TrackManager& track,
                std::shared_ptr<platform::AudioMixer> mixer) {
    auto& dashboard = static_cast<DashboardState&>(*states[0]);
    auto& loadout = static_cast<LoadoutState&>(*states[1]);
    auto& gameOver = static_cast<GameOverState&>(*states[3]);
    loadout.menuTheme = Music().menuTheme;
    gameOver.trackManager = track;
    gameOver.gameOverTheme = Music().gameOverTheme;
    PreviewStage stage = BuildPreviewStage(scene);
    platform::SceneObject& popups = BuildPopupCanvas(scene);
    MissionUI& missions = BuildMissionPopup(popups, stage.characterObj);
    BuildDashboardScreen(scene, popups, dashboard, loadout, missions, stage, std::move(mixer));
    BuildLoadoutScreen(scene, loadout, stage);
    BuildGameOverScreen(scene, gameOver, missions);
}

void BuildDashboard(platform::Scene& scene, platform::Ref<ConsumableDatabase> catalogue,
                    platform::Ref<PowerupIcon> powerupIcon, std::shared_ptr<platform::AudioMixer> mixer) {
    platform::Engine& engine = scene.GetEngine();
    RunObjects run = BuildRunObjects(scene, catalogue);

    // The states wake before the game manager enters the first of them.
    platform::SceneObject& states = scene.CreateObject("States");
    std::vector<platform::Ref<AState>> registered{
        AddState<DashboardState>(engine, states, "DashboardState"),
        AddState<LoadoutState>(engine, states, "Loadout"),
        AddState<GameState>(engine, states, "Game"),
        AddState<GameOverState>(engine, states, "GameOver"),
    };
    auto& game = static_cast<GameState&>(*registered[2]);
    game.trackManager = run.track;
    game.gameTheme = Music().gameTheme;
    BuildRunScreen(scene, game, *run.controller, powerupIcon);
    BuildMenus(scene, registered, *run.track, std::move(mixer));
    BuildStore(scene);

    platform::SceneObject& preloader = scene.CreateObject("Preloader");
    preloader.SetActive(false);
    BuildPreloaderOverlay(preloader);
    // The shaders drop the world by this times the squared distance ahead: a gentle hill at 50 units.
    scene.CreateObject("World Curver").AddComponent<WorldCurver>().curveStrength = 0.002f;
    BuildNetworkCheck(scene);

    GameManager& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    manager.preLoader = preloader;
    manager.states = std::move(registered);
    manager.m_ConsumableDatabase = catalogue;
}

// Has the audio thread make the clips a sound device will play, in the order they are first heard:
// the menus' music, the run's sounds and music, the obstacles' sounds, then the characters' voices.
void PrepareAudio(platform::Engine& engine, const std::vector<platform::Ref<Character>>& characters) {
    platform::AudioSystem* audio = engine.FindSystem<platform::AudioSystem>();
    if (!audio) return;
    const GameMusic& music = Music();
    const GameSounds& sounds = Sounds();
    for (const auto& clip : {music.menuTheme, sounds.countdown, sounds.coin, sounds.premium, sounds.jump, sounds.slide,
                             sounds.hit, sounds.death, sounds.powerUp, music.gameTheme}) {
        audio->Prepare(clip);
    }
    for (const GameMusic::Layer& layer : music.layers) audio->Prepare(layer.clip);
    audio->Prepare(music.gameOverTheme);
    const ObstacleSounds& obstacles = ObstacleSoundSet();
    for (const auto& clip : {obstacles.knock, obstacles.clang, obstacles.crunch, obstacles.blast}) audio->Prepare(clip);
    for (const auto& clip : obstacles.patrol) audio->Prepare(clip);
    for (const auto& clip : obstacles.flight) audio->Prepare(clip);
    for (const platform::Ref<Character>& character : characters) {
        if (!character) continue;
        for (const auto& clip : {character->jumpSound, character->hitSound, character->deathSound}) audio->Prepare(clip);
    }
}

} // namespace

void NameEngineValues(platform::Engine& engine) {
    engine.Layers().SetName(9, "Obstacle");
    ui::StyleFocusRing(engine);
    if (auto* renderer = engine.FindSystem<platform::RenderSystem>()) {
        renderer->DriveEffect(platform::ShaderEffect::Bend, "_CurveStrength");
        renderer->DriveEffect(platform::ShaderEffect::Brighten, "_BlinkingValue");
    }
}

void RegisterContent(platform::Engine& engine, std::span<const PowerupKind> powerups) {
    NameEngineValues(engine);
    // The power-up catalogue is an asset: it lives in the template library for the whole program.
    platform::SceneObject& catalogueObject = engine.CreateObject("Consumable Database", &engine.TemplateLibrary());
    platform::Ref<ConsumableDatabase> catalogue(&catalogueObject.AddComponent<ConsumableDatabase>());
    BuildPowerups(engine, *catalogue, powerups);
    RegisterStoreProducts(engine);
    RegisterShop(engine, catalogue);
    platform::Ref<PowerupIcon> powerupIcon = BuildPowerupIconTemplate(engine);

    // The music player carries the mixer, the stems and the lists the catalogues are built from; the
    // settings move the mixer's volumes.
    std::shared_ptr<platform::AudioMixer> mixer = BuildMixer();
    engine.RegisterScene("Dashboard", [catalogue, powerupIcon, mixer](platform::Scene& scene) {
        BuildDashboard(scene, catalogue, powerupIcon, mixer);
    });

    std::vector<platform::Ref<Character>> characters = BuildCharacters(engine);
    PrepareAudio(engine, characters);
    platform::Ref<platform::SceneObject> musicPlayer = BuildMusicPlayerTemplate(engine, mixer, characters, BuildThemes(engine));
    engine.RegisterScene("Splash", [musicPlayer](platform::Scene& scene) { BuildSplash(scene, musicPlayer); });

    BuildAutopilot(engine);

    // Not part of the game: a look at the renderer and the UI toolkit (--scene RenderDemo).
    RegisterRenderDemo(engine);
    // Not part of the game either: the picture the desktop's icons are drawn from (--scene IconPortrait).
    RegisterIconPortrait(engine);
}

const char* FirstSceneName() { return "Splash"; }

void RegisterAutomation(platform::AutomationSession& session, std::span<const PowerupKind> powerups) {
    platform::Engine& engine = session.GetEngine();
    session.AddStatusProvider([&engine](platform::Json::Value& status) {
        GameManager* manager = GameManager::instance();
        AState* top = manager ? manager->topState() : nullptr;
        status["state"] = top ? platform::Json::Value(top->GetName()) : platform::Json::Value(nullptr);
        status["hash"] = platform::Digest::Hex(RunHash::Of(engine));
    });
    RegisterRunAutomation(session, powerups);
    RegisterServicesAutomation(session);
    RegisterShopAutomation(session);
}

} // namespace content
