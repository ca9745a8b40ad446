/*
 * Builds a whole game without a window and brings it to the point where a run can begin. The
 * constructor adds the systems, registers the content, sets up an automation session and plays the
 * start-up scenes until the track manager exists. Tests then drive the world with command lines
 * through Command() and BeginRun(), while the theme helpers supply indices and readable names for
 * tests that run once per theme.
 */
#include "support/GameWorld.h"

#include "character/PlayerData.h"
#include "content/GameContent.h"
#include "content/ThemeContent.h"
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

#include <cctype>

namespace testing_support {

using namespace platform;

GameWorld::GameWorld(int themeIndex, std::span<const content::PowerupKind> powerups) {
    Log::SetEcho(false);
    // The game's state belongs to the engine: each world starts as a new program would.
    engine = std::make_unique<Engine>();
    // A fixed seed makes the engine's random choices repeat from one world to the next.
    engine->Random().Seed(1);
    engine->AddSystem(std::make_unique<SettingsStore>());
    InputSystem& input = engine->AddSystem(std::make_unique<InputSystem>());
    engine->AddSystem(std::make_unique<PointerBridge>());
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    engine->AddSystem(std::make_unique<AudioSystem>());
    engine->AddSystem(std::make_unique<TweenSystem>());
    renderer = &engine->AddSystem(std::make_unique<RenderSystem>());
    engine->AddSystem(std::make_unique<UISystem>()).AttachTo(*renderer);
    content::RegisterContent(*engine, powerups);
    m_Session = std::make_unique<AutomationSession>(*engine, m_NoInput, m_Answers);
    RegisterCoreCommands(*m_Session);
    RegisterInputCommands(*m_Session, input);
    RegisterUiCommands(*m_Session);
    RegisterWindowCommands(*m_Session, nullptr);
    content::RegisterAutomation(*m_Session, powerups);

    // As the program starts: the splash makes the music player, which loads the catalogues, then
    // opens the main scene.
    engine->LoadScene(content::FirstSceneName());
    engine->ApplySceneRequests();
    // Stops as soon as the track manager appears, and after 200 frames at the latest, so a failed
    // start cannot hang the test.
    for (int i = 0; i < 200 && !engine->FindByName("TrackManager", true); ++i) engine->RunFrame(k_FrameTime);
    engine->RunFrames(2);
    // Index 0 keeps the record's own themes. A higher index makes that theme the only owned one,
    // so no other can be picked from the record.
    if (themeIndex > 0 && PlayerData::instance() && ThemeDatabase::dictionnary()) {
        PlayerData::instance()->themes = {ThemeDatabase::dictionnary()->at(static_cast<size_t>(themeIndex))->themeName};
    }
    if (SceneObject* trackObject = engine->FindByName("TrackManager", true)) track = trackObject->GetComponent<TrackManager>();
}

bool GameWorld::Command(const std::string& line) { return m_Session->Replay(line).ok; }

// False without a track, when the command fails, or when the track is still inactive after it.
bool GameWorld::BeginRun(int seed) {
    if (!track || !Command("begin-run " + std::to_string(seed))) return false;
    return track->Owner().IsActiveInHierarchy();
}

std::vector<int> EveryTheme() {
    std::vector<int> indices(content::ThemeNames().size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    return indices;
}

namespace {

// The letters and digits of `text` up to its first space, or of all of it.
std::string Letters(const std::string& text, bool firstWord) {
    std::string letters;
    for (char c : text) {
        if (c == ' ' && firstWord) break;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (std::isalnum(static_cast<unsigned char>(c))) letters += c;
    }
    return letters;
}

} // namespace

// Gives the first word if no other theme shares it, so "Night Mode" becomes "Night". Were there a
// "Day One" and a "Day Two", they would become "DayOne" and "DayTwo". An index out of range, or a
// name without letters or digits, gives "Theme" and the index.
std::string ThemeTestName(int index) {
    const std::vector<std::string> names = content::ThemeNames();
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return "Theme" + std::to_string(index);
    const std::string& name = names[static_cast<size_t>(index)];
    std::string word = Letters(name, true);
    // Two themes of the same first word are told apart by their whole names.
    int alike = 0;
    // The count includes the theme itself, so 1 means that its first word is unique.
    for (const std::string& other : names) alike += Letters(other, true) == word;
    std::string shown = alike > 1 || word.empty() ? Letters(name, false) : word;
    return shown.empty() ? "Theme" + std::to_string(index) : shown;
}

} // namespace testing_support
