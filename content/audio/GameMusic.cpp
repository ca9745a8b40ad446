#include "content/audio/GameMusic.h"

#include "content/audio/Mastering.h"
#include "content/audio/SynthBuffer.h"

#include <array>

namespace content {

namespace {

using Wave = SynthBuffer::Wave;
using Envelope = SynthBuffer::Envelope;

// Four bars of 4/4 at 120 beats per minute: 8 seconds a loop.
constexpr float k_Beat = 0.5f;
constexpr int k_Bars = 4;
constexpr float k_Bar = 4.0f * k_Beat;
constexpr float k_Length = k_Bars * k_Bar;
constexpr int k_Rest = -1;

struct Chord {
    int bass;                 // MIDI note of the root, low
    std::array<int, 3> pad;   // MIDI notes of the voicing
};

// vi - IV - I - V in C major: the run's pulse.
constexpr std::array<Chord, k_Bars> k_RunChords{{
    {45, {57, 60, 64}},  // A minor
    {41, {57, 60, 65}},  // F
    {48, {55, 60, 64}},  // C
    {43, {55, 59, 62}},  // G
}};
// I - vi - IV - V: the menus' calm.
constexpr std::array<Chord, k_Bars> k_MenuChords{{
    {48, {55, 60, 64}},  // C
    {45, {57, 60, 64}},  // A minor
    {41, {57, 60, 65}},  // F
    {43, {55, 59, 62}},  // G
}};
// i - iv - VI - V in A minor: the end of a run.
constexpr std::array<Chord, k_Bars> k_GameOverChords{{
    {45, {57, 60, 64}},  // A minor
    {38, {57, 62, 65}},  // D minor
    {41, {57, 60, 65}},  // F
    {40, {56, 59, 64}},  // E
}};

float Hz(int note) { return SynthBuffer::NoteFrequency(note); }

void AddPad(SynthBuffer& buffer, const std::array<Chord, k_Bars>& chords, float amplitude) {
    const Envelope swell{0.3f, 0.5f, 0.8f, 0.4f};
    for (int bar = 0; bar < k_Bars; ++bar) {
        for (int note : chords[static_cast<size_t>(bar)].pad) {
            buffer.AddNote(bar * k_Bar, k_Bar + 0.2f, Hz(note), amplitude, Wave::Triangle, swell);
        }
    }
}

// A line of notes of equal length, `perBar` to a bar, from a table with rests.
template <size_t N>
void AddLine(SynthBuffer& buffer, const std::array<int, N>& notes, float noteLength, float amplitude, Wave wave,
             const Envelope& envelope, float legato = 0.9f) {
    for (size_t i = 0; i < N; ++i) {
        if (notes[i] == k_Rest) continue;
        buffer.AddNote(static_cast<float>(i) * noteLength, noteLength * legato + envelope.release, Hz(notes[i]),
                       amplitude, wave, envelope);
    }
}

void AddHat(SynthBuffer& buffer, float at, float amplitude) { buffer.AddNoise(at, 0.06f, amplitude, 60.0f, 0.9f); }

void AddSnare(SynthBuffer& buffer, float at, float amplitude) {
    buffer.AddNoise(at, 0.18f, amplitude, 22.0f, 0.6f);
    buffer.AddNote(at, 0.1f, 190.0f, amplitude * 0.6f, Wave::Sine, {0.001f, 0.05f, 0.2f, 0.04f}, 160.0f);
}

void RunBase(SynthBuffer& buffer) {
    AddPad(buffer, k_RunChords, 0.08f);
    const Envelope pluck{0.004f, 0.12f, 0.3f, 0.05f};
    for (int bar = 0; bar < k_Bars; ++bar) {
        float barStart = bar * k_Bar;
        int root = k_RunChords[static_cast<size_t>(bar)].bass;
        // Driving eighths, with the octave on the off-beat of beats 2 and 4.
        for (int eighth = 0; eighth < 8; ++eighth) {
            int note = (eighth == 3 || eighth == 7) ? root + 12 : root;
            float at = barStart + eighth * k_Beat * 0.5f;
            buffer.AddNote(at, 0.22f, Hz(note), 0.22f, Wave::Saw, pluck);
            buffer.AddNote(at, 0.22f, Hz(note - 12), 0.18f, Wave::Sine, pluck);
        }
        for (int beat = 0; beat < 4; ++beat) {
            buffer.AddKick(barStart + beat * k_Beat, 0.8f);
            AddHat(buffer, barStart + beat * k_Beat + k_Beat * 0.5f, 0.12f);
        }
    }
}

// Sixteenth-note arpeggios over the chords, and a backbeat.
void RunArpeggio(SynthBuffer& buffer) {
    const Envelope pluck{0.002f, 0.08f, 0.25f, 0.04f};
    constexpr std::array<int, 8> k_Shape{0, 1, 2, 1, 0, 1, 2, 3};
    const float sixteenth = k_Beat * 0.25f;
    for (int bar = 0; bar < k_Bars; ++bar) {
        const Chord& chord = k_RunChords[static_cast<size_t>(bar)];
        for (int step = 0; step < 16; ++step) {
            int index = k_Shape[static_cast<size_t>(step % 8)];
            int note = (index == 3 ? chord.pad[0] + 12 : chord.pad[static_cast<size_t>(index)]) + 12;
            buffer.AddNote(bar * k_Bar + step * sixteenth, sixteenth * 0.9f, Hz(note), 0.16f, Wave::Square, pluck);
        }
        AddSnare(buffer, bar * k_Bar + k_Beat, 0.35f);
        AddSnare(buffer, bar * k_Bar + 3.0f * k_Beat, 0.35f);
    }
}

// The tune on top, with busier hats.
void RunLead(SynthBuffer& buffer) {
    constexpr std::array<int, 32> k_Melody{
        76, k_Rest, 74, 72, 74, k_Rest, 72, 69,      // over A minor
        72, k_Rest, 69, k_Rest, 72, 74, 76, k_Rest,  // over F
        79, k_Rest, 76, 74, 76, k_Rest, 74, 72,      // over C
        74, k_Rest, 71, k_Rest, 74, k_Rest, 67, k_Rest,  // over G
    };
    AddLine(buffer, k_Melody, k_Beat * 0.5f, 0.2f, Wave::Square, {0.01f, 0.1f, 0.6f, 0.06f});
    AddLine(buffer, k_Melody, k_Beat * 0.5f, 0.1f, Wave::Sine, {0.01f, 0.1f, 0.6f, 0.06f});
    const float sixteenth = k_Beat * 0.25f;
    for (int step = 0; step < k_Bars * 16; ++step) {
        if (step % 2 == 1) AddHat(buffer, step * sixteenth, 0.08f);
    }
}

void AddBell(SynthBuffer& buffer, float at, int note, float amplitude, float length) {
    const Envelope ring{0.003f, length * 0.7f, 0.1f, length * 0.25f};
    buffer.AddNote(at, length, Hz(note), amplitude, Wave::Sine, ring);
    buffer.AddNote(at, length * 0.6f, Hz(note + 12), amplitude * 0.35f, Wave::Sine, ring);
}

void MenuTheme(SynthBuffer& buffer) {
    AddPad(buffer, k_MenuChords, 0.1f);
    const Envelope soft{0.02f, 0.3f, 0.6f, 0.2f};
    for (int bar = 0; bar < k_Bars; ++bar) {
        int root = k_MenuChords[static_cast<size_t>(bar)].bass;
        buffer.AddNote(bar * k_Bar, 2.0f * k_Beat, Hz(root), 0.25f, Wave::Sine, soft);
        buffer.AddNote(bar * k_Bar + 2.0f * k_Beat, 2.0f * k_Beat, Hz(root + 7), 0.2f, Wave::Sine, soft);
        for (int beat = 0; beat < 4; ++beat) AddHat(buffer, bar * k_Bar + beat * k_Beat + k_Beat * 0.5f, 0.05f);
    }
    constexpr std::array<int, 16> k_Tune{72, 76, 79, 76, 76, 72, 69, 72, 77, 76, 72, 69, 71, 74, 79, k_Rest};
    for (size_t i = 0; i < k_Tune.size(); ++i) {
        if (k_Tune[i] != k_Rest) AddBell(buffer, static_cast<float>(i) * k_Beat, k_Tune[i], 0.22f, 0.9f);
    }
}

void GameOverTheme(SynthBuffer& buffer) {
    AddPad(buffer, k_GameOverChords, 0.12f);
    const Envelope soft{0.05f, 0.6f, 0.5f, 0.4f};
    for (int bar = 0; bar < k_Bars; ++bar) {
        buffer.AddNote(bar * k_Bar, k_Bar, Hz(k_GameOverChords[static_cast<size_t>(bar)].bass), 0.3f, Wave::Sine, soft);
    }
    // A slow falling line, two notes a bar.
    constexpr std::array<int, 8> k_Line{76, 72, 74, 69, 72, 69, 68, 71};
    for (size_t i = 0; i < k_Line.size(); ++i) AddBell(buffer, static_cast<float>(i) * 2.0f * k_Beat, k_Line[i], 0.2f, 1.6f);
}

// A theme on its own, or a layer over the run's theme, at its loudness.
std::shared_ptr<const platform::AudioClip> Piece(const char* name, void (*write)(SynthBuffer&), float rms) {
    return SynthBuffer::LoudClip(name, k_Length, true, write, rms, mastering::k_MusicCeiling);
}

GameMusic Compose() {
    GameMusic music;
    music.menuTheme = Piece("Menu Theme", MenuTheme, mastering::k_ThemeRms);
    music.gameTheme = Piece("Run Theme", RunBase, mastering::k_ThemeRms);
    music.gameOverTheme = Piece("Game Over Theme", GameOverTheme, mastering::k_ThemeRms);
    music.layers = {{Piece("Run Layer Arpeggio", RunArpeggio, mastering::k_LayerRms), 0.3f},
                    {Piece("Run Layer Lead", RunLead, mastering::k_LayerRms), 0.6f}};
    return music;
}

} // namespace

const GameMusic& Music() {
    static const GameMusic music = Compose();
    return music;
}

} // namespace content
