#pragma once

#include "platform/core/Component.h"

// The scene-surviving owner of the music and the mixer. So far only what the player record calls on it;
// the stems, the volumes and the catalogues it loads come with the music work.
class MusicPlayer final : public platform::Component {
    PLATFORM_COMPONENT(MusicPlayer)
public:
    static MusicPlayer* instance() { return s_Instance.Get(); }

    // Starts loading the theme and character catalogues; nothing to load yet.
    void LoadCharacterAndThemeData() {}

protected:
    void OnWake() override;

private:
    static platform::Ref<MusicPlayer> s_Instance;
};
