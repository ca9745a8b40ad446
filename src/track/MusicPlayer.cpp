#include "track/MusicPlayer.h"

#include "character/PlayerData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/settings/Json.h"
#include "track/CharacterDatabase.h"
#include "track/ThemeDatabase.h"

#include <nlohmann/json.hpp>

SessionRef<MusicPlayer> MusicPlayer::s_Instance;

namespace {

constexpr int k_TargetFrameRate = 30;
// Seconds between starting the stems silent and raising the ones that play from the start.
constexpr float k_RestartSettle = 0.05f;
// Volume units per second of game time that a stem fades by.
constexpr float k_FadeSpeed = 0.5f;

} // namespace

void MusicPlayer::OnWake() {
    // A music player in a later scene gives way to the one that came first.
    if (s_Instance) {
        GetEngine().Destroy(Owner());
        return;
    }
    s_Instance = this;
    GetEngine().SetTargetFrameRate(k_TargetFrameRate);
    if (auto* audio = GetEngine().FindSystem<platform::AudioSystem>()) audio->SetPaused(false);
    GetEngine().KeepAcrossLoads(Owner());
}

void MusicPlayer::OnStart() {
    // Creating the record's instance loads the catalogues from this player.
    PlayerData::Create();
    ApplySavedVolumes();
    StartRoutine(RestartAllStems());
}

void MusicPlayer::ApplySavedVolumes() {
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    if (!mixer) {
        platform::Log::Write(platform::LogLevel::Error, "The music player has no mixer: volumes are not applied",
                             &Owner());
        return;
    }
    if (record->masterVolume > PlayerData::k_UnsetVolume) {
        mixer->SetFloat("MasterVolume", record->masterVolume);
        mixer->SetFloat("MusicVolume", record->musicVolume);
        mixer->SetFloat("MasterSFXVolume", record->masterSFXVolume);
        return;
    }
    // A fresh installation: the mixer's own levels become the saved ones.
    mixer->GetFloat("MasterVolume", record->masterVolume);
    mixer->GetFloat("MusicVolume", record->musicVolume);
    mixer->GetFloat("MasterSFXVolume", record->masterSFXVolume);
    record->Save();
}

std::shared_ptr<const platform::AudioClip> MusicPlayer::GetStem(int index) const {
    return HasStem(index) ? stems[static_cast<size_t>(index)].clip : nullptr;
}

void MusicPlayer::SetStem(int index, std::shared_ptr<const platform::AudioClip> clip) {
    if (!HasStem(index)) {
        platform::Log::Write(platform::LogLevel::Error, "Trying to set an undefined stem", &Owner());
        return;
    }
    stems[static_cast<size_t>(index)].clip = std::move(clip);
}

platform::Routine MusicPlayer::RestartAllStems() { return RestartStems(platform::Ref<MusicPlayer>(this)); }

// The routine may run on another object (the shared runner), so it holds the player by reference
// and stops if the player is gone after the wait.
platform::Routine MusicPlayer::RestartStems(platform::Ref<MusicPlayer> self) {
    if (MusicPlayer* player = self.Get()) {
        for (Stem& stem : player->stems) {
            platform::AudioSource* source = stem.source.Get();
            if (!source) continue;
            source->SetClip(stem.clip);
            source->SetVolume(0.0f);
            source->Play();
        }
    }
    co_await platform::Seconds{k_RestartSettle};
    MusicPlayer* player = self.Get();
    if (!player) co_return;
    for (Stem& stem : player->stems) {
        if (platform::AudioSource* source = stem.source.Get()) {
            source->SetVolume(stem.startingSpeedRatio <= 0.0f ? player->maxVolume : 0.0f);
        }
    }
}

void MusicPlayer::UpdateVolumes(float currentSpeedRatio) {
    float step = DeltaTime() * k_FadeSpeed;
    for (Stem& stem : stems) {
        platform::AudioSource* source = stem.source.Get();
        if (!source) continue;
        float target = currentSpeedRatio >= stem.startingSpeedRatio ? maxVolume : 0.0f;
        source->SetVolume(platform::MoveTowards(source->Volume(), target, step));
    }
}

void MusicPlayer::LoadCharacterAndThemeData() {
    StartRoutine(ThemeDatabase::LoadDatabase());
    StartRoutine(CharacterDatabase::LoadDatabase());
}

void MusicPlayer::VisitRefs(platform::RefVisitor& visit) {
    for (Stem& stem : stems) visit(stem.source);
    visit(_character);
}

void MusicPlayer::Describe(nlohmann::ordered_json& out) const {
    nlohmann::ordered_json layers = nlohmann::ordered_json::array();
    for (const Stem& stem : stems) {
        const platform::AudioSource* source = stem.source.Get();
        layers.push_back({{"clip", stem.clip ? stem.clip->Name() : ""},
                          {"startingSpeedRatio", platform::Json::Float(stem.startingSpeedRatio)},
                          {"volume", platform::Json::Float(source ? source->Volume() : 0.0f)}});
    }
    out["stems"] = std::move(layers);
    out["maxVolume"] = platform::Json::Float(maxVolume);
    out["maxVolume"] = platform::Json::Float(maxVolume);
}
