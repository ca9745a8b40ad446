/*
 * Keeps a fixed table of voices, moves their clocks frame by frame and tells the backend what to
 * render. A play request takes a slot through FreeVoice and Claim, and RunVoice sets it going, at
 * once or when OnInputPoll has counted its delay down. A voice that is running but not started
 * keeps time unheard, so it can be handed to the backend later at the position it has reached.
 * OnFrameEnd then sends the gains and loop switches that changed. Voices end through Release,
 * which resets the slot that the next Claim builds on.
 */
#include "audio/AudioSystem.h"

#include "audio/AudioClip.h"
#include "audio/AudioMixerGroup.h"
#include "audio/AudioSource.h"
#include "audio/capture/CaptureAudioBackend.h"
#include "audio/null/NullAudioBackend.h"
#include "audio/openal/OpenAlAudioBackend.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Log.h"

#include <cmath>

namespace platform {

// Putting the null backend in place of none keeps m_Backend non-null, so the other methods call it
// without a check.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : m_Backend(std::move(backend)) {
    if (!m_Backend) m_Backend = std::make_unique<NullAudioBackend>();
    m_Hearing = m_Backend->Live();
}

AudioSystem::AudioSystem(BackendOpener open) : m_Backend(std::make_unique<NullAudioBackend>()), m_Opener(std::move(open)) {
    m_Hearing = static_cast<bool>(m_Opener);  // clips asked for meanwhile are made in case the device opens
}

// The body runs before the members are destroyed, so m_Backend is still there to be told to stop
// its voices.
AudioSystem::~AudioSystem() {
    for (int i = 0; i < k_MaxVoices; ++i) Release(i);
}

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(AudioBackendKind kind, const char* deviceName) {
    switch (kind) {
    case AudioBackendKind::Null: return std::make_unique<NullAudioBackend>();
    case AudioBackendKind::Capture: return std::make_unique<CaptureAudioBackend>();
    case AudioBackendKind::OpenAL:
        if (auto backend = OpenAlAudioBackend::Open(deviceName)) {
            Log::Info("Audio: playing on the OpenAL device \"{}\"", backend->DeviceName());
            return backend;
        }
        Log::Warning("Audio: no sound device could be opened{}{}; the game runs silent",
                     deviceName ? " named " : "", deviceName ? deviceName : "");
        return std::make_unique<NullAudioBackend>();
    }
    return std::make_unique<NullAudioBackend>();
}

void AudioSystem::FinishOpening() {
    if (!m_Opener) return;
    // The opener is taken out before it is called, so IsOpening is already false during the call
    // and a second FinishOpening returns at once. A moved-from std::function is left in an
    // unspecified state, hence the explicit reset.
    BackendOpener open = std::move(m_Opener);
    m_Opener = nullptr;
    std::unique_ptr<AudioBackend> opened = open();
    if (!opened) opened = std::make_unique<NullAudioBackend>();
    // What plays on the stand-in moves over where it has got to, by the hand-over in OnInputPoll.
    for (int i = 0; i < k_MaxVoices; ++i) {
        Voice& voice = m_Voices[static_cast<size_t>(i)];
        // This stop must reach the old backend, so the loop comes before m_Backend is replaced.
        // Position and running are kept; clearing started is what makes OnInputPoll start the
        // voice again on the new backend.
        if (voice.started) m_Backend->Stop(i);
        voice.started = false;
        voice.sentGain = -1.0f;
    }
    m_Backend = std::move(opened);
    m_Hearing = m_Backend->Live();
    // The new backend has not been told of a pause already in force, and SetPaused would not pass
    // it on, since it returns when the value is unchanged.
    if (m_Paused) m_Backend->SetPaused(true);
}

void AudioSystem::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->IsReady() || !m_Hearing) return;
    // The job holds its own reference, so the clip lives until the job has run or been dropped.
    // m_Hearing is read again there, possibly on the worker's thread, which is why it is atomic.
    m_Worker.Post([this, clip] {
        // A device that failed to open hears nothing: the clip waits for a reader instead.
        if (m_Hearing) clip->Samples();
    });
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == m_Paused) return;
    m_Paused = paused;
    m_Backend->SetPaused(paused);
}

int AudioSystem::ActiveVoiceCount() const {
    int count = 0;
    for (const Voice& voice : m_Voices) count += voice.active ? 1 : 0;
    return count;
}

// Multiplies volume, scale, group gain and distance fade. With volume 0.8, scale 1, no group, near
// 5, far 15 and the listener 10 away, the fade is 1 - (10 - 5) / 10 = 0.5 and the gain 0.4. Until
// a listener has been set there is no fade.
float AudioSystem::GainOf(const AudioSource& source, float volumeScale) const {
    float gain = source.Volume() * volumeScale;
    if (const auto& group = source.OutputGroup()) gain *= group->EffectiveGain();
    if (source.AudibleFar() > 0.0f && m_HasListener) {
        float distance = glm::distance(source.GetTransform().Position(), m_Listener);
        float near = source.AudibleNear();
        // The floor avoids a division by zero when far equals near; the fade then becomes a sharp
        // cut just beyond near.
        float span = std::max(source.AudibleFar() - near, 1e-3f);
        gain *= std::clamp(1.0f - (distance - near) / span, 0.0f, 1.0f);
    }
    return gain;
}

void AudioSystem::SetListener(const glm::vec3& position) {
    m_Listener = position;
    m_HasListener = true;
}

// A source has at most one main voice, because Play releases the old one before it claims a slot.
// A voice still waiting out its delay counts too.
int AudioSystem::MainVoice(const AudioSource& source) const {
    for (int i = 0; i < k_MaxVoices; ++i) {
        const Voice& voice = m_Voices[static_cast<size_t>(i)];
        if (voice.active && voice.main && voice.owner.GetHandle() == source.GetHandle()) return i;
    }
    return -1;
}

// Takes the first idle slot, or else cuts off the one-shot with the lowest order, whichever source
// it belongs to: of one-shots with orders 7, 3 and 9, the one with 3 goes. Main voices are not
// taken, so the result is -1 when they fill the table, and callers must check for it.
int AudioSystem::FreeVoice() {
    int oldestOneShot = -1;
    for (int i = 0; i < k_MaxVoices; ++i) {
        const Voice& voice = m_Voices[static_cast<size_t>(i)];
        if (!voice.active) return i;
        if (!voice.main && (oldestOneShot < 0 || voice.order < m_Voices[static_cast<size_t>(oldestOneShot)].order)) {
            oldestOneShot = i;
        }
    }
    if (oldestOneShot >= 0) {
        Release(oldestOneShot);
        return oldestOneShot;
    }
    if (!m_WarnedFull) {
        m_WarnedFull = true;
        Log::Warning("Audio: all {} voices are busy; further sounds are skipped", k_MaxVoices);
    }
    return -1;
}

// A backend that is not live takes a clip in any state; a live one has to wait until the clip is
// ready.
bool AudioSystem::Audible(const AudioClip& clip) const { return !m_Backend->Live() || clip.IsReady(); }

void AudioSystem::RunVoice(int index, const AudioSource& source) {
    Voice& voice = m_Voices[static_cast<size_t>(index)];
    voice.running = true;
    if (Audible(*voice.clip)) StartVoice(index, source);
}

void AudioSystem::StartVoice(int index, const AudioSource& source) {
    Voice& voice = m_Voices[static_cast<size_t>(index)];
    voice.started = true;
    voice.sentGain = GainOf(source, voice.volumeScale);
    m_Backend->Start(index, voice.clip, voice.position, voice.loop, voice.sentGain);
}

// Does nothing on an idle slot, so callers need not check first. The backend hears of the stop
// only if it was given the voice, and the reset also drops the reference to the clip.
void AudioSystem::Release(int index) {
    Voice& voice = m_Voices[static_cast<size_t>(index)];
    if (!voice.active) return;
    if (voice.started) m_Backend->Stop(index);
    voice = Voice{};
}

AudioSource* AudioSystem::OwnerOf(int index) {
    Voice& voice = m_Voices[static_cast<size_t>(index)];
    if (!voice.active) return nullptr;
    AudioSource* owner = voice.owner.Get();
    if (!owner) Release(index);
    return owner;
}

// Sets only what every kind of play shares. The slot must be idle, so that the remaining fields
// still hold their defaults: position 0, scale 1, not main, not looping, not running.
AudioSystem::Voice& AudioSystem::Claim(int index, AudioSource& source, const std::shared_ptr<const AudioClip>& clip) {
    Voice& voice = m_Voices[static_cast<size_t>(index)];
    voice.owner = Ref<AudioSource>(source);
    voice.clip = clip;
    voice.order = ++m_NextOrder;
    voice.active = true;
    return voice;
}

void AudioSystem::Play(AudioSource& source, float delay) {
    const auto& clip = source.Clip();
    if (!clip) return;
    int index = MainVoice(source);
    // Reusing the source's own slot lets a restart succeed even when all voices are busy, without
    // costing another source its one-shot.
    if (index >= 0) Release(index);
    else index = FreeVoice();
    if (index < 0) return;
    Voice& voice = Claim(index, source, clip);
    // A negative, infinite or NaN delay counts as 0, and the clip then starts within this call.
    voice.delay = std::isfinite(delay) ? std::max(delay, 0.0f) : 0.0f;
    voice.main = true;
    voice.loop = source.Loop();
    if (voice.delay <= 0.0f) RunVoice(index, source);
}

void AudioSystem::PlayOneShot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    int index = FreeVoice();
    if (index < 0) return;
    Voice& voice = Claim(index, source, clip);
    // A negative scale becomes 0 and a NaN or infinite one 1. Main and loop stay false, so the
    // voice is released at the end of its clip.
    voice.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
    RunVoice(index, source);
}

void AudioSystem::Stop(const AudioSource& source) {
    for (int i = 0; i < k_MaxVoices; ++i) {
        if (m_Voices[static_cast<size_t>(i)].owner.GetHandle() == source.GetHandle()) Release(i);
    }
}

void AudioSystem::StopMain(const AudioSource& source) {
    int index = MainVoice(source);
    if (index >= 0) Release(index);
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    for (const Voice& voice : m_Voices) {
        if (voice.active && voice.owner.GetHandle() == source.GetHandle()) return true;
    }
    return false;
}

double AudioSystem::Time(const AudioSource& source) const {
    int index = MainVoice(source);
    return index >= 0 ? m_Voices[static_cast<size_t>(index)].position : 0.0;
}

void AudioSystem::OnInputPoll(Engine& engine) {
    // m_FramesDone grows at frame end, so the first poll sees 0 and the second one opens the
    // device.
    if (m_Opener && m_FramesDone > 0 && !m_OpeningHeld) FinishOpening();
    if (m_Paused) return;
    const EngineTime& time = engine.Time();
    double audioDelta = time.unscaledDelta;
    // The backend first renders the time that passed with the voices as they were during it.
    m_Backend->Advance(audioDelta);
    for (int i = 0; i < k_MaxVoices; ++i) {
        AudioSource* owner = OwnerOf(i);
        if (!owner) continue;
        Voice& voice = m_Voices[static_cast<size_t>(i)];
        if (!voice.running) {
            // With a delay of 0.05 and frames of 0.02 the voice starts on the third poll, at
            // position 0: the 0.01 of overshoot is not added.
            voice.delay -= time.delta;
            if (voice.delay <= 0.0f) RunVoice(i, *owner);
            continue;
        }
        voice.position += audioDelta;
        double length = voice.clip->LengthSeconds();
        if (voice.position >= length) {
            // A looping clip of no length is released as well, since fmod by 0 would make the
            // position NaN.
            if (!voice.loop || length <= 0.0) {
                Release(i);
                continue;
            }
            // The remainder also covers a frame longer than the clip: at length 0.5, position 1.2
            // becomes 0.2.
            voice.position = std::fmod(voice.position, length);
        }
        // A clip that was still being made joins where its voice has got to.
        if (!voice.started && Audible(*voice.clip)) StartVoice(i, *owner);
    }
}

void AudioSystem::OnFrameEnd(Engine&) {
    ++m_FramesDone;
    for (int i = 0; i < k_MaxVoices; ++i) {
        AudioSource* owner = OwnerOf(i);
        if (!owner) continue;
        Voice& voice = m_Voices[static_cast<size_t>(i)];
        // One-shots are left out because the loop switch belongs to the source's own clip.
        if (voice.main && voice.loop != owner->Loop()) {
            voice.loop = owner->Loop();
            if (voice.started) m_Backend->SetLoop(i, voice.loop);
        }
        float gain = GainOf(*owner, voice.volumeScale);
        // A voice not yet started needs no update, as StartVoice works out its gain afresh.
        if (voice.started && gain != voice.sentGain) {
            voice.sentGain = gain;
            m_Backend->SetGain(i, gain);
        }
    }
}

void AudioSystem::OnShutdown(Engine&) {
    for (int i = 0; i < k_MaxVoices; ++i) Release(i);
}

} // namespace platform
