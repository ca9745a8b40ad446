/*
 * Mixes oscillator notes and filtered noise into a mono buffer and scales the sum to a chosen
 * level. Clip and LoudClip give AudioClip a callback that creates a buffer, lets `write` add its
 * voices and takes the samples out, by peak or by loudness. Voices are added on top of each other
 * through Mix and may sum past full scale, since the level is set only at the end. Taking the
 * samples moves them out, so it is the last thing done with a buffer.
 */
#include "content/audio/SynthBuffer.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr float k_TwoPi = 2.0f * std::numbers::pi_v<float>;

// `phase` is the position in the cycle, from 0 up to but not including 1. Sine starts at zero, but
// the other waves start away from it, so they need an attack to begin without a click.
float Oscillator(SynthBuffer::Wave wave, float phase) {
    switch (wave) {
    case SynthBuffer::Wave::Sine: return std::sin(k_TwoPi * phase);
    case SynthBuffer::Wave::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case SynthBuffer::Wave::Square: return phase < 0.5f ? 0.6f : -0.6f;  // squares sound louder: evened out
    case SynthBuffer::Wave::Saw: return 0.7f * (2.0f * phase - 1.0f);
    }
    return 0.0f;
}

// Rises to 1, falls to `level` and holds it. The release is counted back from the note's end and
// multiplies whatever the value is by then, so a short note still ends near zero. A zero attack,
// decay or release skips its branch and never divides by zero.
float EnvelopeAt(const SynthBuffer::Envelope& envelope, float t, float length) {
    float releaseStart = std::max(0.0f, length - envelope.release);
    float value;
    if (t < envelope.attack) {
        value = t / envelope.attack;
    } else if (t < envelope.attack + envelope.decay) {
        value = 1.0f - (1.0f - envelope.level) * (t - envelope.attack) / envelope.decay;
    } else {
        value = envelope.level;
    }
    if (t > releaseStart && envelope.release > 0.0f) value *= std::max(0.0f, 1.0f - (t - releaseStart) / envelope.release);
    return value;
}

} // namespace

SynthBuffer::SynthBuffer(float seconds, bool looping)
    : m_Seconds(seconds), m_Looping(looping),
      m_Samples(FrameCount(seconds), 0.0f) {}

size_t SynthBuffer::FrameCount(float seconds) {
    // Rounded, not cut, so that a product just under a whole number does not lose a frame.
    return static_cast<size_t>(std::lround(seconds * static_cast<float>(k_SampleRate)));
}

// Note 69 is 440 Hz and each 12 notes double it: 81 gives 880 Hz, 57 gives 220 Hz.
float SynthBuffer::NoteFrequency(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

// Past the end, a looping buffer wraps round, as often as needed, so tails sound at the start; a
// one-shot returns false, which tells the caller to stop. Only the upper end is tested, so `first
// + index` must not be negative.
bool SynthBuffer::Mix(int64_t first, int64_t index, float value) {
    auto size = static_cast<int64_t>(m_Samples.size());
    int64_t at = first + index;
    if (at >= size) {
        if (!m_Looping) return false;
        at %= size;
    }
    m_Samples[static_cast<size_t>(at)] += value;
    return true;
}

// A xorshift generator scaled to about -1 to 1. The state carries on from call to call, so adding
// or reordering noise voices changes the samples of those after them.
float SynthBuffer::NextNoise() {
    m_NoiseState ^= m_NoiseState << 13;
    m_NoiseState ^= m_NoiseState >> 17;
    m_NoiseState ^= m_NoiseState << 5;
    return static_cast<float>(m_NoiseState) / 2147483648.0f - 1.0f;
}

void SynthBuffer::AddNote(float start, float length, float frequency, float amplitude, Wave wave,
                          const Envelope& envelope, float endFrequency) {
    const float rate = static_cast<float>(k_SampleRate);
    auto first = static_cast<int64_t>(std::lround(start * rate));
    auto count = static_cast<int64_t>(length * rate);
    // An end frequency of zero or less means no glide.
    float glide = endFrequency > 0.0f ? endFrequency : frequency;
    float phase = 0.0f;
    for (int64_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        float f = frequency + (glide - frequency) * (t / length);
        float value = amplitude * EnvelopeAt(envelope, t, length) * Oscillator(wave, phase);
        if (!Mix(first, i, value)) return;
        // The phase is summed step by step rather than computed from `t`, so it stays continuous
        // while the frequency glides. Dropping the whole part keeps it in the range Oscillator
        // expects.
        phase += f / rate;
        phase -= std::floor(phase);
    }
}

void SynthBuffer::AddNoise(float start, float length, float amplitude, float decayPerSecond, float brightness,
                           float attack) {
    const float rate = static_cast<float>(k_SampleRate);
    auto first = static_cast<int64_t>(std::lround(start * rate));
    auto count = static_cast<int64_t>(length * rate);
    float low = 0.0f;
    for (int64_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        float noise = NextNoise();
        // `brightness` 1 passes the noise unchanged; lower values follow it more slowly and sound
        // duller and quieter.
        low += (noise - low) * brightness;  // a one-pole low pass
        float shape = std::exp(-decayPerSecond * t) * std::min(1.0f, t / attack);
        float tail = std::min(1.0f, (length - t) / 0.005f);  // no click at the cut
        if (!Mix(first, i, amplitude * shape * tail * low)) return;
    }
}

// A sine dropping from 150 to 45 Hz. Decay and release scale with `length`, so a longer kick keeps
// its shape: 0.25 s gives 0.15 s of decay.
void SynthBuffer::AddKick(float start, float amplitude, float length) {
    Envelope thump{0.002f, length * 0.6f, 0.2f, length * 0.35f};
    AddNote(start, length, 150.0f, amplitude, Wave::Sine, thump, 45.0f);
}

std::vector<float> SynthBuffer::TakeScaled(float peak) {
    float loudest = 0.0f;
    for (float sample : m_Samples) loudest = std::max(loudest, std::abs(sample));
    // Works both up and down: a loudest sample of 0.8 and a peak of 0.5 give 0.625. Silence keeps
    // a scale of 1 instead of dividing by zero.
    float scale = loudest > 0.0f ? peak / loudest : 1.0f;
    for (float& sample : m_Samples) sample *= scale;
    return std::move(m_Samples);
}

std::vector<float> SynthBuffer::TakeLoud(float rms, float ceiling) {
    double energy = 0.0;
    float loudest = 0.0f;
    for (float sample : m_Samples) {
        energy += static_cast<double>(sample) * sample;
        loudest = std::max(loudest, std::abs(sample));
    }
    float now = m_Samples.empty() ? 0.0f : static_cast<float>(std::sqrt(energy / static_cast<double>(m_Samples.size())));
    // The smaller factor wins, so the ceiling holds even if the piece ends up quieter than asked.
    // With an RMS of 0.18 and a loudest sample of 1.2, targets of 0.09 and 0.5 give 0.5 and 0.42;
    // 0.42 is used and the RMS becomes 0.075.
    float scale = now > 0.0f ? std::min(rms / now, ceiling / loudest) : 1.0f;
    for (float& sample : m_Samples) sample *= scale;
    return std::move(m_Samples);
}

std::shared_ptr<const platform::AudioClip> SynthBuffer::LoudClip(std::string name, float seconds, bool looping,
                                                                 std::function<void(SynthBuffer&)> write, float rms,
                                                                 float ceiling) {
    // The frame count announced here and the buffer's size both come from FrameCount, so they
    // agree. The callback owns copies of all it needs and does not depend on this call's
    // arguments.
    return platform::AudioClip::Deferred(std::move(name), 1, k_SampleRate, FrameCount(seconds),
                                         [seconds, looping, write = std::move(write), rms, ceiling] {
                                             SynthBuffer buffer(seconds, looping);
                                             write(buffer);
                                             return buffer.TakeLoud(rms, ceiling);
                                         });
}

std::shared_ptr<const platform::AudioClip> SynthBuffer::Clip(std::string name, float seconds, bool looping,
                                                             std::function<void(SynthBuffer&)> write, float peak) {
    return platform::AudioClip::Deferred(std::move(name), 1, k_SampleRate, FrameCount(seconds),
                                         [seconds, looping, write = std::move(write), peak] {
                                             SynthBuffer buffer(seconds, looping);
                                             write(buffer);
                                             return buffer.TakeScaled(peak);
                                         });
}

} // namespace content
