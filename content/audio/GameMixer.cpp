/*
 * Builds a mixer with two groups under the master, then exposes a volume for all three; the groups
 * come first because ExposeVolume takes what AddGroup returns.
 */
#include "content/audio/GameMixer.h"

#include "platform/audio/AudioMixer.h"

namespace content {

std::shared_ptr<platform::AudioMixer> BuildMixer() {
    auto mixer = std::make_shared<platform::AudioMixer>("Game Mixer");
    auto music = mixer->AddGroup(k_MusicGroup, mixer->Master());
    auto effects = mixer->AddGroup(k_EffectsGroup, mixer->Master());
    mixer->ExposeVolume("MasterVolume", mixer->Master());
    mixer->ExposeVolume("MusicVolume", music);
    mixer->ExposeVolume("MasterSFXVolume", effects);
    return mixer;
}

} // namespace content
