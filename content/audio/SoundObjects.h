#pragma once

#include <memory>

namespace platform {
class AudioClip;
class AudioSource;
class SceneObject;
}

namespace content {

// An audio source for sound effects on `object`, routed to the mixer's effects group when it wakes.
platform::AudioSource& AddEffectSource(platform::SceneObject& object,
                                       std::shared_ptr<const platform::AudioClip> clip = nullptr);
// Makes `object` sound the start countdown each time it is switched on; it switches itself off again
// once the clip's length has passed. `object` is left inactive, so that switching it on is the cue.
void AddCountdownSound(platform::SceneObject& object);

} // namespace content
