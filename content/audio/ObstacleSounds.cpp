/*
 * Describes the obstacle sounds as SynthBuffer recipes of two kinds: one-shots for hits, mastered
 * to the effect peak, and one-second loops for things that move, mastered to the lower loop peak.
 * Make gathers them once for ObstacleSoundSet, with two variants of each loop.
 */
#include "content/audio/ObstacleSounds.h"

#include "content/audio/Mastering.h"
#include "content/audio/SynthBuffer.h"

namespace content {

namespace {

using Wave = SynthBuffer::Wave;
using Envelope = SynthBuffer::Envelope;

std::shared_ptr<const platform::AudioClip> Knock() {
    return SynthBuffer::Clip("Knock", 0.4f, false, [](SynthBuffer& buffer) {
        buffer.AddKick(0.0f, 0.7f, 0.2f);
        buffer.AddNoise(0.0f, 0.3f, 0.6f, 14.0f, 0.35f);
        // A second, weaker thump while the first is dying away, like something toppling after the
        // blow.
        buffer.AddKick(0.16f, 0.35f, 0.12f);
    }, mastering::k_EffectPeak);
}

std::shared_ptr<const platform::AudioClip> Clang() {
    return SynthBuffer::Clip("Clang", 0.8f, false, [](SynthBuffer& buffer) {
        // The long release shapes the ring: the 0.75 s note starts fading at 0.15 s, the 0.6 s
        // note at once.
        const Envelope ring{0.001f, 0.05f, 0.5f, 0.6f};
        buffer.AddNote(0.0f, 0.75f, 523.0f, 0.35f, Wave::Triangle, ring);
        // About 2.67 times the lower note, not a whole multiple, which gives the metallic clash.
        buffer.AddNote(0.0f, 0.6f, 1398.0f, 0.2f, Wave::Sine, ring);
        buffer.AddNoise(0.0f, 0.08f, 0.5f, 40.0f, 0.8f);
    }, mastering::k_EffectPeak);
}

// A motor's hum with a wobble, one second long so that it loops without a seam.
std::shared_ptr<const platform::AudioClip> Whirr(float pitch, const char* name) {
    return SynthBuffer::Clip(name, 1.0f, true, [pitch](SynthBuffer& buffer) {
        for (int i = 0; i < 4; ++i) {
            float at = static_cast<float>(i) * 0.25f;
            // Each quarter second glides up and starts again, which is the wobble. The 10 ms
            // attack and release bring the level to zero at every restart, the loop's seam
            // included, so none of them clicks.
            buffer.AddNote(at, 0.25f, 110.0f * pitch, 0.3f, Wave::Square, {0.01f, 0.02f, 0.9f, 0.01f}, 130.0f * pitch);
        }
    }, mastering::k_LoopPeak);
}

std::shared_ptr<const platform::AudioClip> Crunch() {
    return SynthBuffer::Clip("Crunch", 0.5f, false, [](SynthBuffer& buffer) {
        buffer.AddNoise(0.0f, 0.4f, 0.7f, 10.0f, 0.6f);
        buffer.AddNote(0.0f, 0.35f, 300.0f, 0.3f, Wave::Square, {0.002f, 0.1f, 0.4f, 0.1f}, 70.0f);
    }, mastering::k_EffectPeak);
}

std::shared_ptr<const platform::AudioClip> Flight(float brightness, const char* name) {
    return SynthBuffer::Clip(name, 1.0f, true, [brightness](SynthBuffer& buffer) {
        // With no decay the noise holds its level; the short attack and the built-in tail fade it
        // at the two ends of the loop.
        buffer.AddNoise(0.0f, 1.0f, 0.5f, 0.0f, brightness, 0.005f);
        // A flat envelope, so the seam relies on whole cycles: 180 Hz for 1 s ends at the phase
        // where it began. Another length or frequency must keep that product whole.
        buffer.AddNote(0.0f, 1.0f, 180.0f, 0.15f, Wave::Sine, {0.0f, 0.0f, 1.0f, 0.0f});
    }, mastering::k_LoopPeak);
}

std::shared_ptr<const platform::AudioClip> Blast() {
    return SynthBuffer::Clip("Blast", 0.9f, false, [](SynthBuffer& buffer) {
        buffer.AddKick(0.0f, 1.0f, 0.35f);
        buffer.AddNoise(0.0f, 0.85f, 0.8f, 5.0f, 0.3f);
    }, mastering::k_EffectPeak);
}

ObstacleSounds Make() {
    ObstacleSounds sounds;
    sounds.knock = Knock();
    sounds.clang = Clang();
    // 1.26 is about four semitones up, so the two whirrs can be told apart.
    sounds.patrol = {Whirr(1.0f, "Whirr"), Whirr(1.26f, "Whirr High")};
    sounds.crunch = Crunch();
    sounds.flight = {Flight(0.25f, "Flight"), Flight(0.4f, "Flight Bright")};
    sounds.blast = Blast();
    return sounds;
}

} // namespace

const ObstacleSounds& ObstacleSoundSet() {
    static const ObstacleSounds sounds = Make();
    return sounds;
}

} // namespace content
