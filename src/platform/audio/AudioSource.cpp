/*
 * Holds what a source plays and how loudly, and forwards requests to the engine's AudioSystem,
 * which owns the voices and their clock. Requests to play pass through SystemToPlay, which refuses
 * inactive sources; stopping and asking need only the system, so they still work while the object
 * is being disabled or destroyed. Changes of volume, loop, group and range are just stored here,
 * and the system reads them back at the end of the frame.
 */
#include "audio/AudioSource.h"

#include "audio/AudioClip.h"
#include "audio/AudioMixerGroup.h"
#include "audio/AudioSystem.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "settings/Json.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

AudioSystem* AudioSource::System() const { return GetEngine().FindSystem<AudioSystem>(); }

AudioSystem* AudioSource::SystemToPlay(const char* operation) {
    AudioSystem* system = System();
    if (!system) {
        // One flag for all sources, so the warning is logged once per run and not once per source.
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true)) Log::Warning("There is no audio system: sounds are skipped");
        return nullptr;
    }
    if (!IsEnabled() || !Owner().IsActiveInHierarchy() || IsDestroyPending()) {
        Log::Write(LogLevel::Warning, fmt::format("An inactive audio source can't {}", operation), &Owner());
        return nullptr;
    }
    return system;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == m_Clip) return;
    // Only the clip's own voice stops, delayed start included; one-shots play on.
    if (AudioSystem* system = System()) system->StopMain(*this);
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // A NaN would come through the clamp unchanged, so the old volume is kept.
    if (std::isnan(volume)) return;
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetAudibleRange(float near, float far) {
    if (!std::isfinite(near) || !std::isfinite(far)) return;
    m_Near = std::max(near, 0.0f);
    // A `far` that is not beyond `near` turns fading off: near 5 with far 3 is stored as 5 and 0.
    m_Far = far > m_Near ? far : 0.0f;
}

void AudioSource::Play() {
    if (AudioSystem* system = SystemToPlay("play")) system->Play(*this, 0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    if (AudioSystem* system = SystemToPlay("play")) system->Play(*this, seconds);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Write(LogLevel::Warning, "PlayOneShot was given no clip", &Owner());
        return;
    }
    if (AudioSystem* system = SystemToPlay("play a one-shot")) system->PlayOneShot(*this, clip, volumeScale);
}

void AudioSource::Stop() {
    if (AudioSystem* system = System()) system->Stop(*this);
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = System();
    return system && system->IsPlaying(*this);
}

float AudioSource::Time() const {
    AudioSystem* system = System();
    return system ? static_cast<float>(system->Time(*this)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

// If disabling has already stopped the voices, this finds nothing to release.
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(nlohmann::ordered_json& out) const {
    if (m_Clip) out["clip"] = m_Clip->Name();
    else out["clip"] = nullptr;
    out["playing"] = IsPlaying();
    out["time"] = Json::Float(Time());
    out["volume"] = Json::Float(m_Volume);
    out["loop"] = m_Loop;
    if (m_Group) out["group"] = m_Group->Path();
    else out["group"] = nullptr;
}

} // namespace platform
