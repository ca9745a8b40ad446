/*
 * Keeps sliders, mixer and player record in step: Open reads the mixer's levels into the sliders,
 * a slider change goes to the field, the mixer and the record, and Close saves the record. The
 * sign-in display works apart from the panel, from the choice in the settings store, and is
 * refreshed for as long as its routine runs, whether or not the panel is open.
 */
#include "flow/SettingPopup.h"

#include "character/PlayerData.h"
#include "flow/DataDeleteConfirmation.h"
#include "flow/LoadoutState.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/GS.h"
#include "services/LeaderboardManager.h"

namespace {

// 0 when the choice was never stored.
int32_t SignInChoice(const platform::Engine& engine) {
    const auto* store = engine.FindSystem<platform::SettingsStore>();
    return store ? store->GetInt(LeaderboardManager::k_SignInKey, 0) : 0;
}

} // namespace

void SettingPopup::OnEnable() {
    // The routine waits before its first refresh, so without this call the display could be stale
    // for a second.
    RefreshSignInStatus();
    StartRoutine(KeepSignInStatus());
}

platform::Routine SettingPopup::KeepSignInStatus() {
    while (true) {
        co_await platform::RealSeconds{k_StatusSeconds};
        RefreshSignInStatus();
    }
}

void SettingPopup::RefreshSignInStatus() {
    // Only a stored 1 shows as signed in; every other value picks index 0.
    size_t signedIn = SignInChoice(GetEngine()) == 1 ? 1 : 0;
    if (platform::Image* image = _gplusImg.Get(); image && image->GetSprite() != _gplusSprite[signedIn]) {
        image->SetSprite(_gplusSprite[signedIn]);
    }
    // Once a second for as long as the game runs: no new copy of the caption unless it changed.
    platform::Text* caption = gplusToggleText.Get();
    if (caption && caption->GetText() != gplusToggleCaptions[signedIn]) caption->SetText(gplusToggleCaptions[signedIn]);
}

void SettingPopup::ShowCharacter(bool shown) {
    platform::SceneObject* holder = characterObj.Get();
    if (holder && holder->ChildCount() > 0) holder->Child(0).SetActive(shown);
}

void SettingPopup::Open() {
    if (platform::SceneObject* panel = popup.Get()) panel->SetActive(true);
    ShowCharacter(false);
    UpdateUI();
}

void SettingPopup::UpdateUI() {
    // Without a mixer the fields keep their last levels and the sliders show those.
    if (mixer) {
        mixer->GetFloat(k_MasterVolumeFloatName, m_MasterVolume);
        mixer->GetFloat(k_MusicVolumeFloatName, m_MusicVolume);
        mixer->GetFloat(k_MasterSFXVolumeFloatName, m_MasterSFXVolume);
    }
    // 0 dB shows as 1, -80 dB as 0.
    auto show = [](const platform::Ref<platform::Slider>& slider, float level) {
        if (platform::Slider* alive = slider.Get()) alive->SetValue(1.0f - level / k_MinVolume);
    };
    show(masterSlider, m_MasterVolume);
    show(musicSlider, m_MusicVolume);
    show(masterSFXSlider, m_MasterSFXVolume);
}

// The reverse of the formula in UpdateUI: a slider at 0.75 gives 0.25 * -80 = -20 dB, which
// UpdateUI shows as 1 - 0.25 = 0.75 again.
void SettingPopup::ChangeVolume(float value, float& level, const char* parameter, float& saved) {
    // Adding 0 makes a full slider 0 dB rather than -0.
    level = (1.0f - value) * k_MinVolume + 0.0f;
    if (mixer) mixer->SetFloat(parameter, level);
    saved = level;
}

void SettingPopup::MasterVolumeChangeValue(float value) {
    PlayerData* record = PlayerData::instance();
    // Stands in for the record's field when there is no record, so the level still reaches the
    // mixer.
    float ignored = 0.0f;
    ChangeVolume(value, m_MasterVolume, k_MasterVolumeFloatName, record ? record->masterVolume : ignored);
}

void SettingPopup::MusicVolumeChangeValue(float value) {
    PlayerData* record = PlayerData::instance();
    float ignored = 0.0f;
    ChangeVolume(value, m_MusicVolume, k_MusicVolumeFloatName, record ? record->musicVolume : ignored);
}

void SettingPopup::MasterSFXVolumeChangeValue(float value) {
    PlayerData* record = PlayerData::instance();
    float ignored = 0.0f;
    ChangeVolume(value, m_MasterSFXVolume, k_MasterSFXVolumeFloatName, record ? record->masterSFXVolume : ignored);
}

void SettingPopup::GPlusSign() {
    auto* store = GetEngine().FindSystem<platform::SettingsStore>();
    // Any choice but 0 is reset to 0; only from 0 does a press ask for authentication. Should the
    // stored choice change after that call has returned, the refresh each second picks it up.
    if (SignInChoice(GetEngine()) != 0) {
        if (store) store->SetInt(LeaderboardManager::k_SignInKey, 0);
    } else if (GS* services = GS::Inst.Get()) {
        services->AuthenticateGPG();
    }
    if (store) store->Flush();
    RefreshSignInStatus();
    Close();
}

void SettingPopup::Close() {
    if (GS* services = GS::Inst.Get()) services->ShowInterstialADD();
    // The sliders only change the record in memory; this is where their levels are saved.
    // GPlusSign ends here too.
    if (PlayerData* record = PlayerData::instance()) record->Save();
    ShowCharacter(true);
    if (platform::SceneObject* panel = popup.Get()) panel->SetActive(false);
}

void SettingPopup::DeleteData() {
    // Nothing is deleted here: the confirmation popup gets the menu state and takes over.
    if (DataDeleteConfirmation* confirmation = confirmationPopup.Get()) confirmation->Open(loadoutState.Get());
}

void SettingPopup::VisitRefs(platform::RefVisitor& visit) {
    visit(popup);
    visit(masterSlider);
    visit(musicSlider);
    visit(masterSFXSlider);
    visit(loadoutState);
    visit(confirmationPopup);
    visit(characterObj);
    visit(_gplusImg);
    visit(gplusToggleText);
}
