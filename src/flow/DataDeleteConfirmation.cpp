/*
 * Wipes the saved game on request: the stored keys go first, then the values that would survive in
 * memory, and only then does a new save begin. Open supplies the loadout state that Confirm
 * refreshes at the end.
 */
#include "flow/DataDeleteConfirmation.h"

#include "character/PlayerData.h"
#include "flow/LoadoutState.h"
#include "flow/SettingPopup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "track/MusicPlayer.h"

void DataDeleteConfirmation::Open(LoadoutState* owner) {
    Owner().SetActive(true);
    m_LoadoutState = owner;
}

void DataDeleteConfirmation::Close() { Owner().SetActive(false); }

void DataDeleteConfirmation::Confirm() {
    if (auto* store = GetEngine().FindSystem<platform::SettingsStore>()) store->DeleteAllUnprotected();
    // A new save keeps what the record holds in memory of these; a deletion forgets them too.
    if (PlayerData* record = PlayerData::instance()) {
        record->highscores.clear();
        record->previousName = PlayerData::k_StartingName;
        record->masterVolume = record->musicVolume = record->masterSFXVolume = k_FullVolume;
    }
    // The record and the mixer are set separately, so the three levels are pushed to the mixer
    // too; 0 dB means no attenuation.
    if (MusicPlayer* music = MusicPlayer::instance(); music && music->mixer) {
        for (const char* parameter : {SettingPopup::k_MasterVolumeFloatName, SettingPopup::k_MusicVolumeFloatName,
                                      SettingPopup::k_MasterSFXVolumeFloatName}) {
            music->mixer->SetFloat(parameter, k_FullVolume);
        }
    }
    PlayerData::NewSave();
    platform::Log::Info("The saved game was deleted: a new one begins");
    // If the loadout state is gone, only the refresh is skipped and the dialog still closes.
    if (LoadoutState* loadout = m_LoadoutState.Get()) loadout->Refresh();
    Close();
}
