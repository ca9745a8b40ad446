/*
 * Equips objects with sound: a source gets its clip directly but its mixer group by name, through
 * AssignOutputChannel, so no mixer is needed here.
 */
#include "content/audio/SoundObjects.h"

#include "content/audio/GameMixer.h"
#include "content/audio/GameSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "track/AssignOutputChannel.h"
#include "track/CountdownSound.h"

namespace content {

platform::AudioSource& AddEffectSource(platform::SceneObject& object, std::shared_ptr<const platform::AudioClip> clip) {
    auto& source = object.AddComponent<platform::AudioSource>();
    source.SetClip(std::move(clip));
    object.AddComponent<AssignOutputChannel>().mixerGroup = k_EffectsGroup;
    return source;
}

void AddCountdownSound(platform::SceneObject& object) {
    // Comes before the components are added, so that none of them joins an active object.
    object.SetActive(false);
    AddEffectSource(object, Sounds().countdown);
    object.AddComponent<CountdownSound>();
}

} // namespace content
