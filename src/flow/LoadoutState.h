#pragma once

#include "character/Consumable.h"
#include "flow/AState.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
class Button;
class Canvas;
class Image;
class SceneObject;
class Sprite;
class Text;
class UiRect;
}
class Modifier;

// The screen before a run, registered as "Loadout": the player picks the character (shown turning on
// its pedestal), one of its owned accessories, the theme, a power-up from stock to bring and the kind
// of run. The character, accessory and theme go into the player record at once; the power-up and the
// run's modifier are handed to the run state when the loadout leaves for it, and to no other state.
class LoadoutState final : public AState {
    PLATFORM_COMPONENT(LoadoutState)
public:
    // A kind of run the player can choose: the modifier it gets and the lines that say what it is.
    struct RunMode {
        std::string name;
        std::string description;  // what the run does
        std::string rules;        // what it gives up; empty for a normal run
        std::function<std::shared_ptr<Modifier>()> make;
    };

    static constexpr float k_CharacterRotationSpeed = 45.0f;  // degrees per second
    static constexpr float k_OwnedAccessoriesCharacterOffset = -0.1f;

    platform::Ref<platform::Canvas> inventoryCanvas;
    platform::Ref<platform::Text> charNameDisplay;
    platform::Ref<platform::UiRect> charSelect;  // shown only with more than one owned character
    platform::Ref<platform::SceneObject> charPosition;  // the pedestal the preview stands on
    platform::Ref<platform::Text> themeNameDisplay;
    platform::Ref<platform::UiRect> themeSelect;  // shown only with more than one owned theme
    platform::Ref<platform::Image> themeIcon;
    platform::Ref<platform::UiRect> powerupSelect;  // hidden with no power-up in stock
    platform::Ref<platform::Image> powerupIcon;
    platform::Ref<platform::Text> powerupCount;
    platform::Ref<platform::UiRect> accessoriesSelector;  // shown only when the character has owned accessories
    platform::Ref<platform::Text> accesoryNameDisplay;
    platform::Ref<platform::Image> accessoryIconDisplay;
    platform::Ref<platform::Button> runButton;  // a text label among its children says "Run!" once it takes input
    std::shared_ptr<const platform::AudioClip> menuTheme;  // music stem 0 in the menus
    std::vector<RunMode> runModes;  // the first is the normal run
    platform::Ref<platform::Text> modeNameDisplay;
    platform::Ref<platform::Text> modeDescriptionDisplay;
    platform::Ref<platform::Text> modeRulesDisplay;  // hidden for a run without rules of its own

    LoadoutState();

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return "Loadout"; }

    // The loadout's controls; dir is +1 or -1.
    void ChangeCharacter(int dir);
    void ChangeAccessory(int dir);
    void ChangeTheme(int dir);
    void ChangeConsumable(int dir);
    void ChangeMode(int dir);
    // The run control.
    void StartGame();
    // Back to the main menu, handing nothing over.
    void GoBack();

    // The power-up, the characters and the theme shown again from the record.
    void Refresh();
    // The rules of the next run; the hand-over gives them to the run and starts the next from the base.
    void SetModifier(std::shared_ptr<Modifier> modifier);
    void SetupAccessory();
    void PopulatePowerup();
    platform::Routine PopulateCharacters();
    platform::Routine PopulateTheme();

    // The power-up the next run brings, NONE for none.
    ConsumableType powerupToUse() const { return m_PowerupToUse; }
    void powerupToUse(ConsumableType type) { m_PowerupToUse = type; }
    const Modifier* currentModifier() const { return m_CurrentModifier.get(); }
    int modeIndex() const { return m_ModeIndex; }
    platform::SceneObject* preview() const { return m_Character.Get(); }
    const std::vector<int>& ownedAccessories() const { return m_OwnedAccesories; }
    int usedAccessory() const { return m_UsedAccessory; }

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

private:
    void ShowMode();

    ConsumableType m_PowerupToUse = ConsumableType::NONE;  // kept between visits
    platform::Ref<platform::SceneObject> m_Character;       // the preview
    std::vector<int> m_OwnedAccesories;  // indices into the shown character's accessories
    int m_UsedAccessory = -1;            // position in m_OwnedAccesories; -1 none
    int m_UsedPowerupIndex = 0;          // the power-up selector's cursor: 0 NONE, then the catalogue's kinds
    bool m_IsLoadingCharacter = false;
    std::shared_ptr<Modifier> m_CurrentModifier;
    int m_ModeIndex = 0;  // into runModes
    int k_UILayer = 5;    // looked up by name on every entry
};
