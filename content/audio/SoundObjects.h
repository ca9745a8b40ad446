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
// An inactive child "Countdown Sound" of `parent` that plays the start countdown once each time it is
// switched on, and switches itself off again.
platform::SceneObject& AddCountdownSound(platform::SceneObject& parent);

} // namespace content
