#pragma once

#include <memory>

namespace platform {

class AudioClip;

enum class AudioBackendKind {
    Null,     // silent
    OpenAL,   // the sound card through OpenAL Soft; silent (null) when no device opens
    Capture,  // mixes what would be heard into a buffer, for tests
};

// What plays the voices of the audio system. The system keeps the clock: it decides when voices
// start and end, from the frame times, so that logic behaves alike on every backend; a backend only
// renders. Voices are slots 0..k_MaxVoices-1. Gains are linear (0 is silence).
class AudioBackend {
public:
    static constexpr int k_MaxVoices = 64;

    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    // Plays on a device in real time: a voice whose clip is still being made is started once the
    // clip is ready (where the voice has got to) rather than holding the frame up. Backends that are
    // not live read the samples when they need them, or never.
    virtual bool Live() const { return false; }
    // Voice `voice` starts `clip` at `offset` seconds; a voice that was playing is replaced.
    virtual void Start(int voice, const std::shared_ptr<const AudioClip>& clip, double offset, bool loop, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    // Holds every voice where it is (and voices started meanwhile at their start) until resumed.
    virtual void SetPaused(bool paused) = 0;
    // The audio time that passed since the last call, once per frame, never while paused.
    virtual void Advance(double /*seconds*/) {}
};

} // namespace platform
