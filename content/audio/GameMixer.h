#pragma once

#include <memory>

namespace platform {
class AudioMixer;
}

namespace content {

// Names of the game's mixer groups, as sources are routed to them.
inline constexpr const char* k_MusicGroup = "Music";
inline constexpr const char* k_EffectsGroup = "SFX";

// "Master" with "Master/Music" and "Master/SFX", exposing "MasterVolume", "MusicVolume" and
// "MasterSFXVolume" (decibels, all 0 to begin with).
std::shared_ptr<platform::AudioMixer> BuildMixer();

} // namespace content
