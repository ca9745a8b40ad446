#include "content/audio/GameMixer.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "track/AssignOutputChannel.h"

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

platform::AudioSource& AddEffectSource(platform::SceneObject& object, std::shared_ptr<const platform::AudioClip> clip) {
    auto& source = object.AddComponent<platform::AudioSource>();
    source.SetClip(std::move(clip));
    object.AddComponent<AssignOutputChannel>().mixerGroup = k_EffectsGroup;
    return source;
}

} // namespace content
