#pragma once

namespace content::mastering {

// The game's mix in one place, as levels of full scale (1.0, 0 dBFS) that every synthesized clip is
// mastered to: at the default volumes the music sits some fifteen decibels under the effects, always
// heard and never in the way, and effects over music never clip. (A mono clip reaches each of the two
// speakers 3 dB lower.) Music is mastered by its loudness
// (RMS), so every theme and layer is as loud as the others whatever its shape; effects by their
// peaks, which is what a listener hears of a short sound.
inline constexpr float k_EffectPeak = 0.5f;       // -6 dBFS: a jump, a slide, a hit, a power-up
inline constexpr float k_FrequentPeak = 0.35f;    // -9 dBFS: what comes many times a second (coins)
inline constexpr float k_LoopPeak = 0.16f;        // -16 dBFS: what goes on and on (a power-up running, a hum)
inline constexpr float k_ThemeRms = 0.09f;        // -21 dBFS: a piece of music on its own
inline constexpr float k_LayerRms = 0.063f;       // -24 dBFS: each layer that joins the run's theme
inline constexpr float k_MusicCeiling = 0.5f;     // -6 dBFS: no music sample louder

// Distances from the listener, in world units, over which a hum on the track ahead fades in.
inline constexpr float k_HumHeardFrom = 30.0f;
inline constexpr float k_HumFullAt = 6.0f;

} // namespace content::mastering
