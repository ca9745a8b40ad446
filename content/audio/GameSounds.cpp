/*
 * Builds the game's one-shot effects, the pitched voices of characters and the power-up loops as
 * synthesized clips. Each builder hands SynthBuffer a lambda that writes the notes, and a peak
 * level the finished samples are scaled to. Amplitudes inside a lambda therefore only balance its
 * layers against each other; the peak sets how loud the clip is. Because clips are deferred, a
 * lambda can run long after its builder has returned, so it must own whatever it captures.
 */
#include "content/audio/GameSounds.h"

#include "content/audio/Mastering.h"
#include "content/audio/SynthBuffer.h"

#include <array>
#include <vector>

namespace content {

namespace {

using Wave = SynthBuffer::Wave;
using Envelope = SynthBuffer::Envelope;

float Hz(int note) { return SynthBuffer::NoteFrequency(note); }

// Lambdas that run later can use this without capturing it, since it lives as long as the program.
const Envelope k_Blip{0.002f, 0.05f, 0.5f, 0.05f};

std::shared_ptr<const platform::AudioClip> Coin() {
    return SynthBuffer::Clip("Coin", 0.3f, false, [](SynthBuffer& buffer) {
        buffer.AddNote(0.0f, 0.07f, Hz(83), 0.5f, Wave::Square, k_Blip);  // B5
        // Starts 10 ms before the first note ends, so the two run together without a gap, and
        // stops at 0.28 s, inside the 0.3 s clip.
        buffer.AddNote(0.06f, 0.22f, Hz(88), 0.5f, Wave::Square, {0.002f, 0.08f, 0.4f, 0.12f});  // E6
    }, mastering::k_FrequentPeak);
}

std::shared_ptr<const platform::AudioClip> Premium() {
    return SynthBuffer::Clip("Premium", 0.5f, false, [](SynthBuffer& buffer) {
        constexpr std::array<int, 4> k_Notes{84, 88, 91, 96};  // C6 E6 G6 C7
        for (size_t i = 0; i < k_Notes.size(); ++i) {
            // The last of the four notes starts at 0.18 s and ends at 0.48 s; a longer spacing or
            // note would be cut at 0.5 s.
            float at = static_cast<float>(i) * 0.06f;
            buffer.AddNote(at, 0.3f, Hz(k_Notes[i]), 0.35f, Wave::Sine, {0.002f, 0.1f, 0.3f, 0.15f});
            buffer.AddNote(at, 0.12f, Hz(k_Notes[i] + 12), 0.12f, Wave::Triangle, k_Blip);
        }
    }, mastering::k_EffectPeak);
}

// `pitch` scales both ends of the glide but not its length: 1.5 rises from 450 to 1080 Hz in the
// same 0.22 s.
std::shared_ptr<const platform::AudioClip> Jump(float pitch, const std::string& name) {
    return SynthBuffer::Clip(name, 0.24f, false, [pitch](SynthBuffer& buffer) {
        buffer.AddNote(0.0f, 0.22f, 300.0f * pitch, 0.5f, Wave::Square, {0.005f, 0.1f, 0.5f, 0.08f}, 720.0f * pitch);
    }, mastering::k_EffectPeak);
}

std::shared_ptr<const platform::AudioClip> Slide() {
    return SynthBuffer::Clip("Slide", 0.35f, false, [](SynthBuffer& buffer) {
        buffer.AddNoise(0.0f, 0.35f, 0.6f, 6.0f, 0.15f, 0.08f);
    }, mastering::k_EffectPeak);
}

// Only the square tone follows `pitch`; the thump and the noise are the same in every voice.
std::shared_ptr<const platform::AudioClip> Hit(float pitch, const std::string& name) {
    return SynthBuffer::Clip(name, 0.35f, false, [pitch](SynthBuffer& buffer) {
        buffer.AddKick(0.0f, 0.9f, 0.25f);
        buffer.AddNoise(0.0f, 0.15f, 0.5f, 25.0f, 0.5f);
        buffer.AddNote(0.02f, 0.2f, 420.0f * pitch, 0.25f, Wave::Square, {0.002f, 0.06f, 0.4f, 0.08f}, 260.0f * pitch);
    }, mastering::k_EffectPeak);
}

std::shared_ptr<const platform::AudioClip> Death(float pitch, const std::string& name) {
    return SynthBuffer::Clip(name, 0.9f, false, [pitch](SynthBuffer& buffer) {
        buffer.AddNote(0.0f, 0.75f, 620.0f * pitch, 0.45f, Wave::Square, {0.005f, 0.3f, 0.6f, 0.25f}, 90.0f * pitch);
        // Lands while the tone is still falling and ends at 0.85 s, before the clip does.
        buffer.AddKick(0.55f, 0.8f, 0.3f);
    }, mastering::k_EffectPeak);
}

std::shared_ptr<const platform::AudioClip> PowerUp() {
    return SynthBuffer::Clip("Power-up", 0.5f, false, [](SynthBuffer& buffer) {
        constexpr std::array<int, 5> k_Notes{72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
        for (size_t i = 0; i < k_Notes.size(); ++i) {
            buffer.AddNote(static_cast<float>(i) * 0.05f, 0.2f, Hz(k_Notes[i]), 0.4f, Wave::Triangle,
                           {0.002f, 0.08f, 0.4f, 0.08f});
        }
    }, mastering::k_EffectPeak);
}

std::shared_ptr<const platform::AudioClip> Countdown() {
    // The run's countdown shows a new number every 2/3 of a second. The object goes off half a second
    // before the clip ends, so everything heard lies in the first 3 seconds.
    return SynthBuffer::Clip("Countdown", 3.5f, false, [](SynthBuffer& buffer) {
        constexpr float k_Step = 2.0f / 3.0f;
        for (int tick = 0; tick < 4; ++tick) {
            buffer.AddNote(static_cast<float>(tick) * k_Step, 0.14f, Hz(81), 0.5f, Wave::Square, k_Blip);  // A5
        }
        // Starts at 2.67 s and ends at 2.97 s, just within the 3 seconds that are heard.
        buffer.AddNote(4.0f * k_Step, 0.3f, Hz(93), 0.5f, Wave::Square, {0.002f, 0.1f, 0.6f, 0.15f});  // A6
    }, mastering::k_EffectPeak);
}

GameSounds Make() {
    GameSounds sounds;
    sounds.coin = Coin();
    sounds.premium = Premium();
    sounds.jump = Jump(1.0f, "Jump");
    sounds.slide = Slide();
    sounds.hit = Hit(1.0f, "Hit");
    sounds.death = Death(1.0f, "Death");
    sounds.powerUp = PowerUp();
    sounds.countdown = Countdown();
    return sounds;
}

} // namespace

const GameSounds& Sounds() {
    static const GameSounds sounds = Make();
    return sounds;
}

// Builds three new clips on each call and keeps none, unlike the shared set from Sounds().
CharacterVoice MakeCharacterVoice(const std::string& characterName, float pitch) {
    return {Jump(pitch, characterName + " Jump"), Hit(pitch, characterName + " Hit"),
            Death(pitch, characterName + " Death")};
}

std::shared_ptr<const platform::AudioClip> PowerupLoop(const std::string& name, std::vector<int> notes, Wave wave) {
    constexpr float k_Length = 2.0f;
    return SynthBuffer::Clip(name, k_Length, true, [pitches = std::move(notes), wave](SynthBuffer& buffer) {
        // The list is played twice per loop: four notes give steps of 0.25 s.
        float step = k_Length / static_cast<float>(pitches.size() * 2);
        float at = 0.0f;
        for (int repeat = 0; repeat < 2; ++repeat) {
            for (int note : pitches) {
                // Each note outlasts its step and overlaps the next. With four notes the last runs
                // from 1.75 to 2.15 s, and the looping buffer carries the extra 0.15 s over to the
                // start.
                buffer.AddNote(at, step * 1.6f, Hz(note), 0.3f, wave, {0.02f, 0.1f, 0.5f, 0.1f});
                at += step;
            }
        }
    }, mastering::k_LoopPeak);
}

} // namespace content
