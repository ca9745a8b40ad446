/*
 * Passes its object's position to the audio system every frame, if the engine has one.
 */
#include "audio/AudioListener.h"

#include "audio/AudioSystem.h"
#include "core/Engine.h"
#include "core/Transform.h"

namespace platform {

void AudioListener::OnFrame() {
    if (AudioSystem* audio = GetEngine().FindSystem<AudioSystem>()) audio->SetListener(GetTransform().Position());
}

} // namespace platform
