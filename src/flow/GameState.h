#pragma once

#include "flow/AState.h"
#include "platform/core/NameHash.h"

#include <array>
#include <memory>
#include <vector>

namespace platform {
class AudioClip;
class Button;
class Canvas;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class UiRect;
}
class CharacterInputController;
class Consumable;
class Modifier;
class PowerupIcon;
class TrackManager;

// The run, registered as "Game": starts the run on the track manager, draws the run screen (counters,
// hearts, countdown, active and reserve power-ups), ticks the active power-ups, sees the death and
// offers the second chance (for premium or a rewarded video) once per run, pauses and resumes, and
// hands over to the game-over state. The run modifier's hooks are called at the start, at the end
// of every tick and at the end of the run.
class GameState final : public AState {
    PLATFORM_COMPONENT(GameState)
public:
    static constexpr int k_MaxLives = 3;            // heart images on the run screen
    static constexpr int64_t k_SecondChanceCost = 2;  // premium

    platform::Ref<platform::Canvas> canvas;
    platform::Ref<TrackManager> trackManager;
    std::shared_ptr<const platform::AudioClip> gameTheme;  // music stem 0 during a run
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Text> premiumText;
    platform::Ref<platform::Text> scoreText;
    platform::Ref<platform::Text> distanceText;
    platform::Ref<platform::Text> multiplierText;
    platform::Ref<platform::Text> countdownText;
    platform::Ref<platform::UiRect> powerupZone;        // parent of the active power-up icons
    platform::Ref<platform::UiRect> lifeRectTransform;  // its first k_MaxLives children carry the hearts
    platform::Ref<platform::UiRect> pauseMenu;
    platform::Ref<platform::UiRect> wholeUI;            // the head-up display
    platform::Ref<platform::Button> pauseButton;
    platform::Ref<platform::Image> inventoryIcon;       // its parent is the reserve slot
    platform::Ref<platform::SceneObject> gameOverPopup; // the second-chance popup
    platform::Ref<platform::CanvasGroup> gameOverPopupUI;
    platform::Ref<platform::Button> premiumForLifeButton;
    platform::Ref<platform::SceneObject> adsForLifeButton;
    platform::Ref<platform::Text> premiumCurrencyOwned;
    platform::Ref<platform::SceneObject> blackObj;      // shown while the device is online
    platform::Ref<PowerupIcon> PowerupIconPrefab;       // template of an active power-up's icon
    // Shared, not owned alone: a copy of this state (the engine copies components) keeps the same one.
    std::shared_ptr<Modifier> currentModifier;
    platform::Ref<platform::SceneObject> tempBG;         // shown whenever the run screen is left

    GameState();

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return "Game"; }

    // The run screen's controls.
    void Pause();
    void Resume();
    void pauseShowAdd();
    void QuitToLoadout();
    void GameOver();
    void PremiumForLife();
    void ShowRewardedAd();

    void StartGame();
    void SecondWind();
    void ClearPowerup();
    void UpdateUI();
    void OpenGameOverPopup();
    void OpenGameOverAdd();
    void AlphaUpdate(float val);

    // The run is over: the death sequence has started and the tick does nothing.
    bool isFinished() const { return m_Finished; }
    // The pause menu is up.
    bool isPaused() const;
    const std::vector<platform::Ref<PowerupIcon>>& powerupIcons() const { return m_PowerupIcons; }

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    // The system's pause (the window losing focus) pauses a run that is going; its resume leaves the
    // pause menu up until the player resumes.
    void OnApplicationPaused(bool paused) override;
    // Quitting in a run ends it as the pause menu's quit does: nothing is credited, a power-up brought
    // and not used goes back to stock.
    void OnApplicationQuit() override;
    void OnDisable() override;

private:
    static constexpr int32_t s_DeadHash = platform::NameHash("Dead");
    static constexpr int32_t s_HitHash = platform::NameHash("Hit");

    bool IsTopState();
    // The run's character controller, or none.
    CharacterInputController* Controller() const;
    // The death check of the tick: starts the death sequence once.
    void CheckDeath();
    void TickPowerups();
    // During a run, and only then, the direction keys are swipes.
    void SetRunKeys(bool running);
    platform::Routine WaitForGameOver();

    bool m_Finished = false;
    std::vector<platform::Ref<PowerupIcon>> m_PowerupIcons;  // in creation order
    std::array<platform::Ref<platform::Image>, k_MaxLives> m_LifeHearts;
    platform::Ref<platform::UiRect> m_CountdownRectTransform;
    bool m_WasMoving = false;
    bool m_GameoverSelectionDone = false;
    // Scratch lists of the power-up tick, kept so that ticking allocates nothing once warm.
    std::vector<platform::Ref<Consumable>> m_EndedPowerups;
    std::vector<platform::Ref<PowerupIcon>> m_EndedIcons;
};
