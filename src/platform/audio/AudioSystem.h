#pragma once

#include "audio/AudioBackend.h"
#include "audio/AudioWorker.h"
#include "core/EngineSystem.h"
#include "core/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class AudioClip;
class AudioSource;

// The game's audio: a fixed set of voices that audio sources play on, the global pause switch and
// the backend that renders the voices. Components reach it with GetEngine().FindSystem<AudioSystem>().
// The clock is the system's own, so logic behaves the same on every backend: at the start of each
// frame (input poll) voices advance by the frame's unscaled time and delayed plays count down by its
// game time; volumes, mixer gains and loop switches reach the backend at the end of each frame
// (frame end). Neither clock moves while paused. Mixers are assets shared by the components that use
// them; the system needs no list of them because each voice reads its source's output group.
// A live backend (a sound device) never waits for a clip still being made: its voice keeps time
// and joins, where it has got to, once the samples are there. The system's own thread (AudioWorker)
// makes the clips it is asked to prepare.
class AudioSystem final : public EngineSystem {
public:
    static constexpr int k_MaxVoices = AudioBackend::k_MaxVoices;
    using BackendOpener = std::function<std::unique_ptr<AudioBackend>()>;

    // With no backend, a silent one.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    // Opens the backend at the start of the second frame, once the window shows something: until
    // then the game plays on the null backend, and what is playing joins the opened one where it has
    // got to. (On the main thread: opening a device quiets standard error, which no other thread may do.)
    explicit AudioSystem(BackendOpener open);
    ~AudioSystem() override;
    // A backend of that kind. OpenAL opens the named device (the default one for none) and falls back
    // to the null backend, with one log line, when it can't.
    static std::unique_ptr<AudioBackend> OpenBackend(AudioBackendKind kind, const char* deviceName = nullptr);

    AudioBackend& Backend() const { return *m_Backend; }
    // Whether the backend is still to be opened.
    bool IsOpening() const { return static_cast<bool>(m_Opener); }
    // Opens the backend now if it is still to be opened.
    void FinishOpening();
    // While held, the backend is not opened at the second frame but waits (a browser lets a page make
    // sound only once the player has touched it or pressed a key): FinishOpening opens it then.
    void HoldOpening(bool hold) { m_OpeningHeld = hold; }
    // Makes `clip` on the audio thread, after what was asked before, when a sound device will hear
    // it; otherwise it is made by the first reader of its samples (the null backend reads none).
    void Prepare(const std::shared_ptr<const AudioClip>& clip);

    // The global pause: every source holds where it is (delayed plays too) until it is switched off.
    // Sources played meanwhile start when it ends.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }
    int ActiveVoiceCount() const;

    // For AudioSource. Play restarts the source's clip (after `delay` seconds of game time); a
    // one-shot plays `clip` once over what the source plays; Stop ends all of the source's voices and
    // StopMain only its clip.
    void Play(AudioSource& source, float delay);
    void PlayOneShot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale);
    void Stop(const AudioSource& source);
    void StopMain(const AudioSource& source);
    // Also while a delayed play waits.
    bool IsPlaying(const AudioSource& source) const;
    // Seconds into the source's clip.
    double Time(const AudioSource& source) const;
    // Where the player hears from, for sources with an audible range (AudioListener tells it every frame).
    void SetListener(const glm::vec3& position);

    void OnInputPoll(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;
    void OnShutdown(Engine& engine) override;

private:
    struct Voice {
        Ref<AudioSource> owner;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;   // seconds into the clip
        float delay = 0.0f;      // game seconds before it starts
        float volumeScale = 1.0f;
        float sentGain = -1.0f;  // last gain given to the backend
        uint64_t order = 0;      // when it was started; the oldest one-shot gives way when all are busy
        bool active = false;
        bool main = false;       // the source's own clip, as opposed to a one-shot
        bool loop = false;
        bool running = false;    // the delay is over: its position moves
        bool started = false;    // handed to the backend
    };

    int MainVoice(const AudioSource& source) const;
    int FreeVoice();
    // The source the voice `index` plays for; none for an idle voice, or once the source is gone (the
    // voice is then released).
    AudioSource* OwnerOf(int index);
    // The free voice `index` now plays `clip` for `source`, started after every other.
    Voice& Claim(int index, AudioSource& source, const std::shared_ptr<const AudioClip>& clip);
    // The delay is over: the voice runs, and is heard as soon as the backend can play its clip.
    void RunVoice(int index, const AudioSource& source);
    void StartVoice(int index, const AudioSource& source);
    bool Audible(const AudioClip& clip) const;
    void Release(int index);
    float GainOf(const AudioSource& source, float volumeScale) const;

    std::unique_ptr<AudioBackend> m_Backend;
    std::array<Voice, k_MaxVoices> m_Voices;
    BackendOpener m_Opener;  // the backend still to be opened
    bool m_OpeningHeld = false;
    uint64_t m_FramesDone = 0;
    // The backend plays on a device (or the one to be opened may): clips are worth making ahead.
    std::atomic<bool> m_Hearing{false};
    AudioWorker m_Worker;  // last: destroyed first, so that no job outlives what it uses
    uint64_t m_NextOrder = 0;
    bool m_Paused = false;
    bool m_HasListener = false;
    glm::vec3 m_Listener{0.0f};
    bool m_WarnedFull = false;
};

} // namespace platform
