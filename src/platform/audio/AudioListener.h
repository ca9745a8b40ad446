#pragma once

#include "core/Component.h"

namespace platform {

// Where the player hears from: every frame it tells the audio system where its object is, for the
// sources that fade with distance. One in a scene, on the camera the player sees through.
class AudioListener final : public Component {
    PLATFORM_COMPONENT(AudioListener)

protected:
    void OnFrame() override;
};

} // namespace platform
