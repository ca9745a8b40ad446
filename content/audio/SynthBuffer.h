#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
}

namespace content {

// A mono buffer that the game's music and sound effects are written into, note by note, before it
// becomes a clip. In a looping buffer what runs past the end goes on at the start, so the loop has
// no seam; in a one-shot buffer it is cut. Clips are deferred: the writing happens on the audio
// thread (or for the clip's first reader), never while the window waits for its first frames.
class SynthBuffer {
public:
    static constexpr int k_SampleRate = 22050;

    enum class Wave { Sine, Triangle, Square, Saw };

    // Seconds; `level` is the sustain level as a fraction of the note's amplitude.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.1f;
        float level = 0.7f;
        float release = 0.05f;
    };

    SynthBuffer(float seconds, bool looping);

    float Seconds() const { return m_Seconds; }

    // A note from `start` lasting `length` seconds (release included), gliding from `frequency` to
    // `endFrequency` when that is given (Hz).
    void AddNote(float start, float length, float frequency, float amplitude, Wave wave, const Envelope& envelope,
                 float endFrequency = 0.0f);
    // Noise that dies away by `decayPerSecond` (an exponential rate); `brightness` 1 is raw noise,
    // smaller values are darker. `attack` seconds of fade-in.
    void AddNoise(float start, float length, float amplitude, float decayPerSecond, float brightness,
                  float attack = 0.001f);
    // A drum thump: a falling sine.
    void AddKick(float start, float amplitude, float length = 0.18f);
    // A clip `seconds` long whose samples `write` puts into a buffer, scaled so that the loudest is `peak`.
    static std::shared_ptr<const platform::AudioClip> Clip(std::string name, float seconds, bool looping,
                                                           std::function<void(SynthBuffer&)> write, float peak = 0.9f);
    // The same scaled to a loudness: its RMS `rms`, unless that would lift a sample above `ceiling`.
    static std::shared_ptr<const platform::AudioClip> LoudClip(std::string name, float seconds, bool looping,
                                                               std::function<void(SynthBuffer&)> write, float rms,
                                                               float ceiling);

    static size_t FrameCount(float seconds);
    // Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
    static float NoteFrequency(int note);

private:
    // Adds `value` at sample `index` of the note starting at `first`; false once past a cut end.
    bool Mix(int64_t first, int64_t index, float value);
    // The samples, scaled so that the loudest is `peak`.
    std::vector<float> TakeScaled(float peak);
    // The samples, scaled so that their RMS is `rms` and none is louder than `ceiling`.
    std::vector<float> TakeLoud(float rms, float ceiling);
    float NextNoise();

    float m_Seconds;
    bool m_Looping;
    std::vector<float> m_Samples;
    uint32_t m_NoiseState = 0x9e3779b9u;  // own generator: making sounds never moves the game's
};

} // namespace content
