#pragma once

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
}

// The first screen: creates the music player, waits a moment of real time and opens the main scene.
class SplashUI final : public platform::Component {
    PLATFORM_COMPONENT(SplashUI)
public:
    platform::Ref<platform::SceneObject> musicPlayerPrefeb;  // template of the music player

    void VisitRefs(platform::RefVisitor& visit) override { visit(musicPlayerPrefeb); }

protected:
    void OnStart() override;

private:
    static platform::Routine ShowSplash(platform::Ref<SplashUI> self);
};
