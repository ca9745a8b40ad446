#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <vector>

class Character;
struct ThemeData;

// The scene-surviving owner of the music and the mixer; it also holds the game's theme and character
// lists that the catalogues are built from. So far: the instance and the catalogue loading.
class MusicPlayer final : public platform::Component {
    PLATFORM_COMPONENT(MusicPlayer)
public:
    static MusicPlayer* instance() { return s_Instance.Get(); }

    std::vector<std::shared_ptr<ThemeData>> _themeData;  // content: the game's themes
    std::vector<platform::Ref<Character>> _character;    // content: the game's character templates

    // Starts, on this object, the theme catalogue's loading routine and then the character catalogue's.
    void LoadCharacterAndThemeData();
    // Fades each stem toward its volume for this speed ratio; called every moving frame of a run.
    void UpdateVolumes(float currentSpeedRatio);

    void VisitRefs(platform::RefVisitor& visit) override { visit(_character); }

protected:
    void OnWake() override;

private:
    static platform::Ref<MusicPlayer> s_Instance;
};
