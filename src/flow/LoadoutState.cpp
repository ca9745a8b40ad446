/*
 * Drives the screen shown before a run. Enter and Refresh fill the displays, the Change methods
 * each step one choice and redraw what depends on it, and Exit hands the results over. Character,
 * accessory and theme choices go straight into the player record, while the power-up and the
 * modifier wait in members until Exit sees that the next state is the run. Characters and themes
 * are filled in by routines that wait for their catalogue entry, so the screen can be up before
 * the data is.
 */
#include "flow/LoadoutState.h"

#include "character/Character.h"
#include "character/CharacterAccessories.h"
#include "character/CharacterInputController.h"
#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/Modifier.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "track/CharacterDatabase.h"
#include "track/Helpers.h"
#include "track/MusicPlayer.h"
#include "track/ThemeData.h"
#include "track/ThemeDatabase.h"
#include "track/TrackManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using platform::Ref;
using platform::SceneObject;

namespace {

// What the power-up selector walks: NONE, then every kind of the catalogue in the order of their values.
std::vector<ConsumableType> SelectorKinds() {
    // Taking NONE out first and putting it back in front leaves it in the list exactly once, at
    // index 0, where m_UsedPowerupIndex starts.
    std::vector<ConsumableType> kinds = ConsumableDatabase::ConsumableTypes();
    std::erase(kinds, ConsumableType::NONE);
    kinds.insert(kinds.begin(), ConsumableType::NONE);
    return kinds;
}

// Switches the whole object the component sits on, children included. An unset reference or a
// destroyed target is passed over, so a scene may leave displays out.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (T* alive = component.Get()) alive->Owner().SetActive(shown);
}

void SetText(const Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* alive = label.Get()) alive->SetText(text);
}

// An index stepped by `dir` around a list of `count`.
int32_t Cycled(int32_t index, int dir, size_t count) {
    // The count is made signed so that an index of -1 compares correctly. With three entries, 2
    // stepped by +1 wraps to 0 and 0 stepped by -1 wraps to 2; an empty list gives 0, which Owned
    // then turns into an empty name.
    int32_t size = static_cast<int32_t>(count);
    if (size <= 0) return 0;
    index += dir;
    if (index >= size) return 0;
    if (index < 0) return size - 1;
    return index;
}

// The name at `index` of an owned list, or empty when the index is outside it.
std::string Owned(const std::vector<std::string>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : std::string();
}

// The record keeps accessories of all characters in one list, each as "character:accessory", so
// equal accessory names on two characters stay apart.
bool Owns(const PlayerData& record, const std::string& character, const std::string& accessory) {
    const std::string key = character + ":" + accessory;
    return std::find(record.characterAccessories.begin(), record.characterAccessories.end(), key) != record.characterAccessories.end();
}

} // namespace

// Starts with the base modifier, so a run begun without touching the mode selector still has one
// to hand over.
LoadoutState::LoadoutState() : m_CurrentModifier(std::make_shared<Modifier>()) {}

void LoadoutState::Enter(AState*) {
    SetShown(inventoryCanvas, true);
    SetText(charNameDisplay, "");
    SetText(themeNameDisplay, "");
    // Needed before Refresh, because PopulateCharacters passes the layer on when it builds the
    // preview.
    k_UILayer = GetEngine().Layers().NameToLayer("UI");
    platform::ShaderGlobals::SetGlobalFloat("_BlinkingValue", 0.0f);

    // The stems restart only when another clip holds stem 0, so music that is already the menu
    // theme plays on without a break.
    if (MusicPlayer* music = MusicPlayer::instance(); music && menuTheme && music->GetStem(0) != menuTheme) {
        music->SetStem(0, menuTheme);
        StartRoutine(music->RestartAllStems());
    }

    PlayerData* record = PlayerData::instance();
    // The choice outlives a visit, but its stock may not. A missing entry and a count of 0 both
    // drop it back to NONE.
    if (m_PowerupToUse != ConsumableType::NONE && record) {
        auto held = record->consumables.find(m_PowerupToUse);
        if (held == record->consumables.end() || held->second == 0) m_PowerupToUse = ConsumableType::NONE;
    }
    ShowMode();
    Refresh();
}

void LoadoutState::Refresh() {
    PopulatePowerup();
    StartRoutine(PopulateCharacters());
    StartRoutine(PopulateTheme());
}

void LoadoutState::Tick() {
    platform::Button* run = runButton.Get();
    // The button's own flag makes this a one-time step: once it is interactable, later ticks skip
    // the database checks and the label search.
    if (run && !run->IsInteractableSelf() && ThemeDatabase::loaded() && CharacterDatabase::loaded()) {
        run->SetInteractable(true);
        if (platform::Text* label = run->Owner().GetComponentInChildren<platform::Text>(true)) label->SetText("Run!");
    }
    if (SceneObject* character = m_Character.Get()) {
        // Scaled by the frame time, so the turn takes eight seconds at 45 degrees per second
        // whatever the frame rate.
        character->GetTransform().Rotate({0.0f, k_CharacterRotationSpeed * DeltaTime(), 0.0f});
    }
    PlayerData* record = PlayerData::instance();
    SetShown(charSelect, record && record->characters.size() > 1);
    SetShown(themeSelect, record && record->themes.size() > 1);
}

void LoadoutState::ChangeCharacter(int dir) {
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    // The routine also clears the accessory choice, since accessory indices mean something only
    // for the character they came from.
    record->usedCharacter = Cycled(record->usedCharacter, dir, record->characters.size());
    StartRoutine(PopulateCharacters());
}

void LoadoutState::ChangeTheme(int dir) {
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    record->usedTheme = Cycled(record->usedTheme, dir, record->themes.size());
    StartRoutine(PopulateTheme());
}

void LoadoutState::ChangeAccessory(int dir) {
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    // None, first, ..., last, none: -1 is a place of its own in the cycle.
    int count = static_cast<int>(m_OwnedAccesories.size());
    // With two owned accessories, +1 from position 1 gives 2 and wraps to -1, while -1 from -1
    // gives -2 and wraps to 1. With none owned, either step lands on -1 again.
    m_UsedAccessory += dir;
    if (m_UsedAccessory >= count) m_UsedAccessory = -1;
    if (m_UsedAccessory < -1) m_UsedAccessory = count - 1;
    // The record stores the index into the character's full accessory list, not the position among
    // the owned ones: with owned indices 0 and 3, position 1 is saved as 3.
    record->usedAccessory = m_UsedAccessory == -1 ? -1 : m_OwnedAccesories[static_cast<size_t>(m_UsedAccessory)];
    SetupAccessory();
}

void LoadoutState::ChangeConsumable(int dir) {
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    const std::vector<ConsumableType> kinds = SelectorKinds();
    const int count = static_cast<int>(kinds.size());
    // NONE always stops the walk, so it ends within one round.
    for (int step = 0; step < count; ++step) {
        // Kinds without stock are stepped over. If only the third entry is held, +1 from NONE
        // passes index 1 and stops at 2.
        m_UsedPowerupIndex += dir;
        if (m_UsedPowerupIndex >= count) m_UsedPowerupIndex = 0;
        if (m_UsedPowerupIndex < 0) m_UsedPowerupIndex = count - 1;
        ConsumableType kind = kinds[static_cast<size_t>(m_UsedPowerupIndex)];
        auto held = record->consumables.find(kind);
        if (kind == ConsumableType::NONE || (held != record->consumables.end() && held->second > 0)) {
            m_PowerupToUse = kind;
            PopulatePowerup();
            return;
        }
    }
}

void LoadoutState::ChangeMode(int dir) {
    if (runModes.empty()) return;
    m_ModeIndex = Cycled(m_ModeIndex, dir, runModes.size());
    const RunMode& mode = runModes[static_cast<size_t>(m_ModeIndex)];
    // A mode without a factory plays by the base rules. The factory runs on each selection, so
    // coming back to a mode asks it for a modifier again.
    SetModifier(mode.make ? mode.make() : std::make_shared<Modifier>());
    ShowMode();
}

void LoadoutState::ShowMode() {
    if (runModes.empty()) return;
    // Brings the index back into the list before it is used, in case runModes is shorter than when
    // the index was set. Only the texts change here; the modifier is left to ChangeMode.
    m_ModeIndex = std::clamp(m_ModeIndex, 0, static_cast<int>(runModes.size()) - 1);
    const RunMode& mode = runModes[static_cast<size_t>(m_ModeIndex)];
    SetText(modeNameDisplay, mode.name);
    SetText(modeDescriptionDisplay, mode.description);
    SetText(modeRulesDisplay, mode.rules);
    SetShown(modeRulesDisplay, !mode.rules.empty());
}

void LoadoutState::PopulatePowerup() {
    platform::Image* icon = powerupIcon.Get();
    if (icon) icon->Owner().SetActive(true);
    PlayerData* record = PlayerData::instance();
    if (!record || record->consumables.empty()) {
        SetShown(powerupSelect, false);
        return;
    }
    Consumable* catalogued = ConsumableDatabase::GetConsumbale(m_PowerupToUse);
    if (icon) icon->SetEnabled(true);
    SetShown(powerupSelect, true);
    // A kind without a catalogue entry has no picture or count to show, so the icon is disabled
    // and the count reads as none.
    if (catalogued) {
        if (icon) icon->SetSprite(catalogued->icon);
        auto held = record->consumables.find(m_PowerupToUse);
        SetText(powerupCount, std::to_string(held == record->consumables.end() ? 0 : held->second));
    } else {
        if (icon) icon->SetEnabled(false);
        SetText(powerupCount, "None ");
    }
}

platform::Routine LoadoutState::PopulateTheme() {
    ThemeData* theme = nullptr;
    while (true) {
        PlayerData* record = PlayerData::instance();
        // Record and choice are read anew on each pass, so a theme picked while the catalogue is
        // still loading is the one that ends up shown.
        theme = record ? ThemeDatabase::GetThemeData(Owned(record->themes, record->usedTheme)) : nullptr;
        co_await platform::NextFrame{};
        if (theme) break;
    }
    // Looked up before the wait: the catalogue never drops a theme, so it is still there.
    SetText(themeNameDisplay, theme->themeName);
    if (platform::Image* icon = themeIcon.Get()) {
        // A theme without a picture shows its name alone.
        icon->SetEnabled(theme->themeIcon != nullptr);
        icon->SetSprite(theme->themeIcon);
    }
}

platform::Routine LoadoutState::PopulateCharacters() {
    SetShown(accessoriesSelector, false);
    PlayerData* record = PlayerData::instance();
    // Cleared ahead of the early return below, so a change of character drops the accessory even
    // when another load is under way.
    if (record) record->usedAccessory = -1;
    m_UsedAccessory = -1;
    // One load at a time, or two previews could be built. A load still waiting for the catalogue
    // rereads usedCharacter on every pass and so picks up the later choice.
    if (m_IsLoadingCharacter) co_return;
    m_IsLoadingCharacter = true;

    Character* character = nullptr;
    while (true) {
        record = PlayerData::instance();
        character = record ? CharacterDatabase::GetCharacter(Owned(record->characters, record->usedCharacter)) : nullptr;
        if (character) break;
        co_await platform::Seconds{1.0f};
    }

    m_OwnedAccesories.clear();
    // The record cannot be null here, as the loop above ends only with a character found through
    // it. Empty slots are skipped without shifting the indices of those after them.
    for (size_t i = 0; i < character->accessories.size(); ++i) {
        const CharacterAccessories* accessory = character->accessories[i].Get();
        if (accessory && Owns(*record, character->characterName, accessory->accessoryName)) m_OwnedAccesories.push_back(static_cast<int>(i));
    }

    SceneObject* pedestal = charPosition.Get();
    if (pedestal) {
        glm::vec3 at = pedestal->GetTransform().Position();
        // The pedestal moves aside only when the accessory selector is about to appear, and
        // returns to 0 otherwise.
        at.x = m_OwnedAccesories.empty() ? 0.0f : k_OwnedAccessoriesCharacterOffset;
        pedestal->GetTransform().SetPosition(at);
    }
    SetShown(accessoriesSelector, !m_OwnedAccesories.empty());

    platform::Engine& engine = GetEngine();
    SceneObject& made = Helpers::ShowCharacter(*character, pedestal, k_UILayer);
    // The old preview must go before m_Character is overwritten, as that reference is the only
    // hold on it here.
    if (SceneObject* previous = m_Character.Get()) engine.Destroy(*previous);
    m_Character = made;
    SetText(charNameDisplay, character->characterName);

    // Out of view until the end of the frame: its animator's first, unposed frame is never seen.
    Ref<SceneObject> shown(&made);
    made.GetTransform().SetLocalPosition({1000.0f, 0.0f, 0.0f});
    co_await platform::EndOfFrame{};
    // Exit may destroy the preview during the wait, so it is reached through the reference and not
    // through the earlier one to the object.
    if (SceneObject* alive = shown.Get()) alive->GetTransform().SetLocalPosition(glm::vec3(0.0f));

    SetupAccessory();
    m_IsLoadingCharacter = false;
}

void LoadoutState::SetupAccessory() {
    PlayerData* record = PlayerData::instance();
    SceneObject* preview = m_Character.Get();
    Character* character = preview ? preview->GetComponent<Character>() : nullptr;
    // The index is checked against the shown character's own list before the lookup; -1, an index
    // past the end or an empty slot all show "None".
    int used = record ? record->usedAccessory : -1;
    if (character) character->SetupAccesory(used);
    const CharacterAccessories* accessory =
        character && used >= 0 && static_cast<size_t>(used) < character->accessories.size() ? character->accessories[static_cast<size_t>(used)].Get() : nullptr;
    platform::Image* icon = accessoryIconDisplay.Get();
    if (!accessory) {
        SetText(accesoryNameDisplay, "None");
        if (icon) icon->SetEnabled(false);
        return;
    }
    if (icon) {
        icon->SetEnabled(accessory->accessoryIcon != nullptr);
        icon->SetSprite(accessory->accessoryIcon);
    }
    SetText(accesoryNameDisplay, accessory->accessoryName);
}

void LoadoutState::StartGame() {
    // Only asks for the switch. The power-up and modifier are handed over in Exit, which knows the
    // state being entered.
    if (GameManager* owner = manager.Get()) owner->SwitchState("Game");
}

void LoadoutState::GoBack() {
    if (GameManager* owner = manager.Get()) owner->SwitchState("DashboardState");
}

void LoadoutState::SetModifier(std::shared_ptr<Modifier> modifier) { m_CurrentModifier = std::move(modifier); }

void LoadoutState::Exit(AState* to) {
    SetShown(inventoryCanvas, false);
    if (SceneObject* character = m_Character.Get()) GetEngine().Destroy(*character);
    m_Character.Reset();

    // A null or different target ends the method here, so going back to the menu keeps the chosen
    // mode, its modifier and the power-up.
    auto* run = dynamic_cast<GameState*>(to);
    if (!run) return;
    // The move leaves the member empty, hence the new base modifier straight after it.
    run->currentModifier = std::move(m_CurrentModifier);
    m_CurrentModifier = std::make_shared<Modifier>();
    // The next visit starts from the normal run, as the modifier does.
    m_ModeIndex = 0;

    if (m_PowerupToUse == ConsumableType::NONE) return;
    PlayerData* record = PlayerData::instance();
    Consumable* catalogued = ConsumableDatabase::GetConsumbale(m_PowerupToUse);
    TrackManager* track = run->trackManager.Get();
    CharacterInputController* controller = track ? track->characterController.Get() : nullptr;
    // Stock runs out between visits only through a new save; without any, nothing is brought.
    if (!record || !record->consumables.count(m_PowerupToUse) || !catalogued || !controller) return;
    // Stock is spent only after every check has passed, so a run that cannot take the power-up
    // costs nothing. The copy leaves the catalogue's object untouched and stays inactive in the
    // inventory.
    record->Consume(m_PowerupToUse);
    SceneObject& made = GetEngine().Copy(catalogued->Owner());
    made.SetActive(false);
    controller->inventory = made.GetComponent<Consumable>();
}

void LoadoutState::VisitRefs(platform::RefVisitor& visit) {
    AState::VisitRefs(visit);
    visit(inventoryCanvas);
    visit(charNameDisplay);
    visit(charSelect);
    visit(charPosition);
    visit(themeNameDisplay);
    visit(themeSelect);
    visit(themeIcon);
    visit(powerupSelect);
    visit(powerupIcon);
    visit(powerupCount);
    visit(accessoriesSelector);
    visit(accesoryNameDisplay);
    visit(accessoryIconDisplay);
    visit(runButton);
    visit(modeNameDisplay);
    visit(modeDescriptionDisplay);
    visit(modeRulesDisplay);
    visit(m_Character);
}

void LoadoutState::Describe(nlohmann::ordered_json& out) const {
    out["powerupToUse"] = static_cast<int32_t>(m_PowerupToUse);
    out["usedAccessory"] = m_UsedAccessory;
    out["ownedAccessories"] = m_OwnedAccesories;
    // With no modes set up, index 0 is already outside the list and null is written.
    out["mode"] = m_ModeIndex < static_cast<int>(runModes.size()) ? nlohmann::ordered_json(runModes[static_cast<size_t>(m_ModeIndex)].name)
                                                                  : nlohmann::ordered_json(nullptr);
    out["loadingCharacter"] = m_IsLoadingCharacter;
}
