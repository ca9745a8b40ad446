/*
 * Plays one run from countdown to death, redrawing the screen from the track and the controller on
 * each tick. StartGame begins both a fresh run and a second chance, and the track's rerun flag
 * tells them apart: it keeps the life count from being refilled and sends the next death straight
 * to "GameOver". A death starts a routine that stops the ticking, waits two seconds and then opens
 * the popup or switches state. Pausing and quitting also change engine-wide settings, namely the
 * time scale, the audio pause and the key mapping, so each way out has to put them back.
 */
#include "flow/GameState.h"

#include "character/Character.h"
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "character/PlayerData.h"
#include "character/PowerupIcon.h"
#include "flow/CoroutineHandler.h"
#include "flow/GameManager.h"
#include "flow/Modifier.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/sdk/NetworkReachability.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "services/AdmobManagar.h"
#include "services/GS.h"
#include "track/MusicPlayer.h"
#include "track/TrackManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

using platform::Ref;
using platform::SceneObject;

namespace {

const glm::vec4 k_LiveHeart{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 k_LostHeart{0.0f, 0.0f, 0.0f, 1.0f};

// Both overloads accept a missing target and do nothing, which lets callers pass optional content
// unchecked. The second one switches the object that owns the component, not the component itself.
void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (T* alive = component.Get()) alive->Owner().SetActive(shown);
}

platform::Animator* AnimatorOf(const CharacterInputController& controller) {
    Character* character = controller.character.Get();
    return character ? character->animator.Get() : nullptr;
}

void SetText(const Ref<platform::Text>& label, std::string text) {
    // Writes only when the text differs, because UpdateUI calls this for every counter on each
    // tick and most values stay the same between ticks.
    if (platform::Text* alive = label.Get(); alive && alive->GetText() != text) alive->SetText(std::move(text));
}

} // namespace

// A plain modifier is there from the start, so the hooks have a target even if nobody sets
// another.
GameState::GameState() : currentModifier(std::make_shared<Modifier>()) {}

CharacterInputController* GameState::Controller() const {
    TrackManager* track = trackManager.Get();
    return track ? track->characterController.Get() : nullptr;
}

bool GameState::IsTopState() {
    GameManager* owner = manager.Get();
    return owner && owner->topState() == this;
}

// Read from the menu itself, not from a flag. A menu under a hidden parent counts as not paused.
bool GameState::isPaused() const {
    platform::UiRect* menu = pauseMenu.Get();
    return menu && menu->Owner().IsActiveInHierarchy();
}

void GameState::Enter(AState*) {
    platform::Text* countdown = countdownText.Get();
    m_CountdownRectTransform = countdown ? countdown->Owner().GetComponent<platform::UiRect>() : nullptr;

    for (size_t i = 0; i < m_LifeHearts.size(); ++i) {
        platform::UiRect* hearts = lifeRectTransform.Get();
        // With fewer children than hearts, the remaining entries become null and UpdateUI skips
        // them.
        bool present = hearts && i < hearts->Owner().ChildCount();
        m_LifeHearts[i] = present ? hearts->Owner().Child(i).GetComponent<platform::Image>() : nullptr;
    }

    if (MusicPlayer* music = MusicPlayer::instance(); music && gameTheme && music->GetStem(0) != gameTheme) {
        music->SetStem(0, gameTheme);
        CoroutineHandler::StartStaticCoroutine(music->RestartAllStems());
    }

    // Cleared here and not in StartGame: a second chance runs StartGame again, and clearing it
    // there would offer another one in the same run.
    m_GameoverSelectionDone = false;
    SetShown(tempBG.Get(), false);
    StartGame();
}

void GameState::StartGame() {
    bool online = platform::NetworkReachability::IsReachable(GetEngine());
    SetShown(blackObj.Get(), online);
    if (AdmobManagar* ads = AdmobManagar::Inst.Get(); ads && online) ads->ShowBanner(platform::AdPosition::Bottom);

    SetShown(canvas, true);
    SetShown(pauseMenu, false);
    SetShown(wholeUI, true);
    SetShown(pauseButton, true);
    SetShown(gameOverPopup.Get(), false);

    TrackManager* track = trackManager.Get();
    CharacterInputController* controller = Controller();
    // A second chance arrives with the one life that SecondWind gave it, and refilling here would
    // overwrite that.
    if (controller && !track->isRerun()) controller->currentLife(controller->maxLife);

    if (currentModifier) currentModifier->OnRunStart(*this);
    if (track) track->Begin();

    // Lets Tick work again after a death; until this is cleared, a revived run would stay frozen
    // on screen.
    m_Finished = false;
    m_PowerupIcons.clear();
    SetRunKeys(true);
}

// Icons and the power-up sound are cleared and the keys go back to normal here, since the next
// state knows nothing of them.
void GameState::Exit(AState*) {
    SetShown(tempBG.Get(), true);
    SetShown(canvas, false);
    ClearPowerup();
    SetRunKeys(false);
}

void GameState::Tick() {
    // From the death on, nothing is checked or redrawn until StartGame clears the flag.
    if (m_Finished) return;
    CheckDeath();
    TickPowerups();
    UpdateUI();
    if (currentModifier) currentModifier->OnRunTick(*this);
}

void GameState::CheckDeath() {
    CharacterInputController* controller = Controller();
    // Any life count of zero or below is a death. The routine started at the end sets m_Finished,
    // which keeps later ticks from coming back here and starting a second sequence.
    if (!controller || controller->currentLife() > 0) return;

    SetShown(pauseButton, false);
    AdmobManagar* ads = AdmobManagar::Inst.Get();
    // The button is decided at the moment of death, two seconds before the popup that follows it
    // can open.
    SetShown(adsForLifeButton.Get(), ads && ads->isRewardAvailable());
    controller->CleanConsumable();
    if (platform::Animator* animator = AnimatorOf(*controller)) animator->SetBool(s_DeadHash, true);
    CharacterCollider* collider = controller->characterCollider.Get();
    if (platform::ParticleEffect* ko = collider ? collider->koParticle.Get() : nullptr) ko->Owner().SetActive(true);
    StartRoutine(WaitForGameOver());
}

// Works in two passes: the first ticks each power-up and notes those that ended, the second
// removes them. Removing them in the first pass would shift the list under the index and skip
// entries.
void GameState::TickPowerups() {
    CharacterInputController* controller = Controller();
    if (!controller) return;
    m_EndedPowerups.clear();
    m_EndedIcons.clear();
    auto& active = controller->consumables();
    for (size_t i = 0; i < active.size(); ++i) {
        Consumable* consumable = active[i].Get();
        if (!consumable) continue;
        // The icon is looked up by its power-up, not by position, because the two lists need not
        // line up: a power-up without an icon leaves no gap.
        auto linked = std::find_if(m_PowerupIcons.begin(), m_PowerupIcons.end(), [consumable](const Ref<PowerupIcon>& icon) {
            return icon && icon->linkedConsumable.Get() == consumable;
        });
        Ref<PowerupIcon> icon = linked == m_PowerupIcons.end() ? Ref<PowerupIcon>() : *linked;
        consumable->Tick(*controller);
        if (!consumable->active()) {
            m_EndedPowerups.emplace_back(consumable);
            // Pushed even when there is no icon, so index j means the same power-up in both
            // scratch lists.
            m_EndedIcons.push_back(icon);
        } else if (!icon && PowerupIconPrefab && powerupZone) {
            SceneObject& made = GetEngine().Copy(PowerupIconPrefab->Owner(), &powerupZone->Owner());
            PowerupIcon* created = made.GetComponent<PowerupIcon>();
            created->linkedConsumable = consumable;
            m_PowerupIcons.emplace_back(created);
        }
    }

    platform::Engine& engine = GetEngine();
    for (size_t j = 0; j < m_EndedPowerups.size(); ++j) {
        Consumable* ended = m_EndedPowerups[j].Get();
        if (!ended) continue;
        // The power-up undoes its effect on the controller before its object is destroyed.
        ended->Ended(*controller);
        engine.Destroy(ended->Owner());
        const Ref<PowerupIcon>& icon = m_EndedIcons[j];
        if (PowerupIcon* shown = icon.Get()) engine.Destroy(shown->Owner());
        std::erase_if(active, [ended](const Ref<Consumable>& entry) { return entry.Get() == ended; });
        if (icon) std::erase(m_PowerupIcons, icon);
    }
}

void GameState::UpdateUI() {
    TrackManager* track = trackManager.Get();
    CharacterInputController* controller = Controller();
    // The controller is reached through the track, so a controller here also proves that the track
    // exists; the lines below use it without another check.
    if (!controller) return;

    SetText(coinText, std::to_string(controller->coins()));
    SetText(premiumText, std::to_string(controller->premium()));
    for (size_t i = 0; i < m_LifeHearts.size(); ++i) {
        if (platform::Image* heart = m_LifeHearts[i].Get()) {
            // With two lives, hearts 0 and 1 are live and heart 2 is lost.
            heart->SetColor(static_cast<int32_t>(i) < controller->currentLife() ? k_LiveHeart : k_LostHeart);
        }
    }
    SetText(scoreText, std::to_string(track->score()));
    SetText(multiplierText, "x " + std::to_string(track->multiplier()));
    SetText(distanceText, std::to_string(static_cast<int64_t>(std::floor(track->worldDistance()))) + "m");

    float t = track->timeToStart();
    if (platform::UiRect* pulse = m_CountdownRectTransform.Get()) {
        if (t >= 0.0f) {
            pulse->Owner().SetActive(true);
            // Rounded up, so the count ends on 1 and not on 0: with 2.3 seconds left it shows 3 at
            // scale 0.7, and with 2.1 left it still shows 3, at 0.9.
            SetText(countdownText, std::to_string(static_cast<int>(std::ceil(t))));
            // Each number grows from nothing to full size while it is shown.
            pulse->SetLocalScale(1.0f - (t - std::floor(t)));
        } else {
            // A negative time means that the countdown is over. The label is shrunk to nothing and
            // its object stays active.
            pulse->SetLocalScale(0.0f);
        }
    }

    platform::Image* reserveIcon = inventoryIcon.Get();
    SceneObject* slot = reserveIcon ? reserveIcon->Owner().Parent() : nullptr;
    Consumable* reserve = controller->inventory.Get();
    // The whole slot is hidden when nothing is held in reserve, so the old sprite can stay on the
    // icon unseen.
    if (slot) slot->SetActive(reserve != nullptr);
    if (reserve && reserveIcon && reserveIcon->GetSprite() != reserve->icon) reserveIcon->SetSprite(reserve->icon);
}

// Everything before the wait takes the run out of play; everything after it decides where the
// player goes next.
platform::Routine GameState::WaitForGameOver() {
    m_Finished = true;
    SetRunKeys(false);
    if (TrackManager* track = trackManager.Get()) track->StopMove();
    platform::ShaderGlobals::SetGlobalFloat("_BlinkingValue", 0.0f);

    co_await platform::Seconds{2.0f};

    // The modifier can take over the end of the run by returning false; then neither the popup nor
    // the game-over state follows.
    if (currentModifier && !currentModifier->OnRunEnd(*this)) co_return;
    // Looked up again, not kept from before the wait, since two seconds are long enough for the
    // object to go away.
    TrackManager* track = trackManager.Get();
    // A rerun has already used its second chance, so it goes straight to the results.
    if (track && track->isRerun()) {
        if (GameManager* owner = manager.Get()) owner->SwitchState("GameOver");
    } else {
        OpenGameOverPopup();
    }
}

void GameState::OpenGameOverPopup() {
    PlayerData* record = PlayerData::instance();
    int64_t balance = record ? record->premium : 0;
    // The price itself is enough: with a cost of 2, a balance of 2 enables the button and 1 does
    // not.
    if (platform::Button* premium = premiumForLifeButton.Get()) premium->SetInteractable(balance >= k_SecondChanceCost);
    SetText(premiumCurrencyOwned, std::to_string(balance));
    ClearPowerup();

    // Made transparent before it is shown, so the popup does not flash at full strength ahead of
    // the fade.
    if (platform::CanvasGroup* group = gameOverPopupUI.Get()) group->SetAlpha(0.0f);
    SetShown(gameOverPopup.Get(), true);
    // The callback holds a Ref and checks it at each step, so a fade that outlives this state does
    // nothing.
    platform::TweenSystem::Start(*this, 0.0f, 1.0f, 1.0f, platform::Ease::ExponentialOut, [self = Ref<GameState>(this)](float value) {
        if (GameState* state = self.Get()) state->AlphaUpdate(value);
    });
    CallAfter(2.0f, &GameState::OpenGameOverAdd);
}

void GameState::AlphaUpdate(float val) {
    if (platform::CanvasGroup* group = gameOverPopupUI.Get()) group->SetAlpha(val);
}

void GameState::OpenGameOverAdd() {
    // Half the deaths offer an interstitial.
    if (GetEngine().Random().Range(0, 10) > 4) return;
    if (AdmobManagar* ads = AdmobManagar::Inst.Get()) ads->ShowInterstial();
}

// The player turns down the second chance. The popup is closed here, while SwitchState hides the
// rest of the run screen through Exit.
void GameState::GameOver() {
    SetShown(gameOverPopup.Get(), false);
    if (GameManager* owner = manager.Get()) owner->SwitchState("GameOver");
}

void GameState::PremiumForLife() {
    if (m_GameoverSelectionDone) return;
    PlayerData* record = PlayerData::instance();
    // The control is not interactable below the price; a balance never goes negative for it.
    if (!record || record->premium < k_SecondChanceCost) return;
    // Set before the payment, so a second press finds the choice made and cannot charge twice.
    m_GameoverSelectionDone = true;
    record->premium -= k_SecondChanceCost;
    // At once: the main scene re-reads the record at every load, and a quit would give the premium back.
    record->Save();
    SecondWind();
}

void GameState::ShowRewardedAd() {
    if (m_GameoverSelectionDone) return;
    m_GameoverSelectionDone = true;
    AdmobManagar* ads = AdmobManagar::Inst.Get();
    if (!ads || !ads->isRewardAvailable()) return;
    // Cleared before the video starts; done afterwards, it could wipe out the completion of this
    // same video.
    ads->isRewardComplete = false;
    ads->ShowRewardBasedVideo();
    // A reward the network delivers a little after the close still counts; one video, one second chance,
    // and only while the run is still on screen.
    StartRoutine(AdmobManagar::RewardWatcher([self = Ref<GameState>(this)] {
        if (GameState* state = self.Get(); state && state->IsTopState()) state->SecondWind();
    }));
}

// Shared by the paid and the rewarded way back. The single life and the rerun flag must both be
// set before StartGame, which would otherwise treat this as a fresh run and refill the life count.
void GameState::SecondWind() {
    TrackManager* track = trackManager.Get();
    if (!track) return;
    if (CharacterInputController* controller = track->characterController.Get()) {
        controller->currentLife(1);
        // The last hit's reaction never played (the character fell instead); played now, its end would
        // set the track moving in the middle of the countdown.
        if (platform::Animator* animator = AnimatorOf(*controller)) animator->ResetTrigger(s_HitHash);
    }
    track->isRerun(true);
    StartGame();
}

void GameState::Pause() {
    platform::AudioSystem* audio = GetEngine().FindSystem<platform::AudioSystem>();
    // The paused audio also serves as the sign of an earlier pause. A repeated call would find the
    // track already stopped and lose the note that it was moving.
    if (m_Finished || (audio && audio->IsPaused())) return;
    if (audio) audio->SetPaused(true);
    GetEngine().SetTimeScale(0.0f);
    SetShown(pauseButton, false);
    SetShown(pauseMenu, true);
    SetShown(wholeUI, false);
    TrackManager* track = trackManager.Get();
    // Has to be read before StopMove. It tells a pause in mid-run from one during the countdown.
    m_WasMoving = track && track->isMoving();
    if (track) track->StopMove();
    SetRunKeys(false);
}

void GameState::Resume() {
    GetEngine().SetTimeScale(1.0f);
    SetShown(pauseButton, true);
    SetShown(pauseMenu, false);
    SetShown(wholeUI, true);
    // A run paused during the countdown is not set moving here; the countdown has to finish first.
    if (TrackManager* track = trackManager.Get(); track && m_WasMoving) track->StartMove(false);
    if (platform::AudioSystem* audio = GetEngine().FindSystem<platform::AudioSystem>()) audio->SetPaused(false);
    SetRunKeys(true);
}

void GameState::pauseShowAdd() {
    if (GS* services = GS::Inst.Get()) services->ShowInterstialADD();
}

void GameState::QuitToLoadout() {
    SetShown(tempBG.Get(), true);
    platform::Engine& engine = GetEngine();
    // Leaving from the pause menu finds time stopped and audio paused. Both belong to the engine
    // and not to this scene, so without these two resets the next scene would start frozen and
    // silent.
    engine.SetTimeScale(1.0f);
    if (platform::AudioSystem* audio = engine.FindSystem<platform::AudioSystem>()) audio->SetPaused(false);
    if (TrackManager* track = trackManager.Get()) {
        // Ends the run without passing through "GameOver", so no coins are credited and no score
        // is recorded.
        track->End();
        track->isRerun(false);
    }
    SetRunKeys(false);
    engine.LoadScene("Dashboard", platform::LoadMode::Single);
}

// Destroys the icon objects and then drops the references to them. The power-ups themselves stay
// in the controller's list.
void GameState::ClearPowerup() {
    platform::Engine& engine = GetEngine();
    for (const Ref<PowerupIcon>& entry : m_PowerupIcons) {
        if (PowerupIcon* icon = entry.Get()) engine.Destroy(icon->Owner());
    }
    CharacterInputController* controller = Controller();
    if (platform::AudioSource* source = controller ? controller->powerupSource.Get() : nullptr) source->Stop();
    m_PowerupIcons.clear();
}

void GameState::OnApplicationPaused(bool paused) {
    // Only a run is paused: in the menus the pause would stop time with no way to resume it.
    if (paused && IsTopState()) Pause();
}

void GameState::OnApplicationQuit() {
    // Off this screen there is no run of its own to end; the game-over state has its own handler
    // for a quit.
    if (!IsTopState()) return;
    if (TrackManager* track = trackManager.Get()) track->End();
}

// A scene load can take this component away without a call to Exit, and the input system would
// then go on reading the direction keys as swipes.
void GameState::OnDisable() { SetRunKeys(false); }

void GameState::SetRunKeys(bool running) {
    if (platform::InputSystem* input = GetEngine().FindSystem<platform::InputSystem>()) input->SetKeysAreSwipes(running);
}

void GameState::VisitRefs(platform::RefVisitor& visit) {
    AState::VisitRefs(visit);
    visit(canvas);
    visit(trackManager);
    visit(coinText);
    visit(premiumText);
    visit(scoreText);
    visit(distanceText);
    visit(multiplierText);
    visit(countdownText);
    visit(powerupZone);
    visit(lifeRectTransform);
    visit(pauseMenu);
    visit(wholeUI);
    visit(pauseButton);
    visit(inventoryIcon);
    visit(gameOverPopup);
    visit(gameOverPopupUI);
    visit(premiumForLifeButton);
    visit(adsForLifeButton);
    visit(premiumCurrencyOwned);
    visit(blackObj);
    visit(PowerupIconPrefab);
    visit(tempBG);
    visit(m_PowerupIcons);
    // The hearts sit in a fixed array and are visited one by one. The scratch lists below are
    // included because they keep their references between ticks.
    for (auto& heart : m_LifeHearts) visit(heart);
    visit(m_CountdownRectTransform);
    visit(m_EndedPowerups);
    visit(m_EndedIcons);
}

void GameState::Describe(nlohmann::ordered_json& out) const {
    out["finished"] = m_Finished;
    out["paused"] = isPaused();
    out["secondChanceUsed"] = m_GameoverSelectionDone;
    out["powerupIcons"] = m_PowerupIcons.size();
}
