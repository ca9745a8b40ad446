#pragma once

#include "platform/core/Component.h"
#include "session/GameSession.h"

#include <memory>
#include <vector>

namespace platform {
class AudioClip;
class AudioMixer;
class AudioSource;
}
class Character;
struct ThemeData;

// The scene-surviving owner of the music and the mixer: layered stems that play in step and fade in
// as the run speeds up. It also holds the game's theme and character lists that the catalogues are
// built from, starts the player record and applies the saved volumes.
class MusicPlayer final : public platform::Component {
    PLATFORM_COMPONENT(MusicPlayer)
public:
    // One layer of the music.
    struct Stem {
        platform::Ref<platform::AudioSource> source;
        std::shared_ptr<const platform::AudioClip> clip;  // stem 0's clip is swapped by the game states
        float startingSpeedRatio = 0.0f;  // faded in from this speed ratio; 0 or less plays from the start
    };

    static MusicPlayer* instance() { return s_Instance.Get(); }

    // Exposes "MasterVolume", "MusicVolume" and "MasterSFXVolume" in decibels.
    std::shared_ptr<platform::AudioMixer> mixer;
    std::vector<Stem> stems;  // in index order
    float maxVolume = 0.1f;   // volume of a stem that is fully in
    std::vector<std::shared_ptr<ThemeData>> _themeData;  // content: the game's themes
    std::vector<platform::Ref<Character>> _character;    // content: the game's character templates

    // The clip of stem `index`, or none when there is no such stem.
    std::shared_ptr<const platform::AudioClip> GetStem(int index) const;
    // Heard only after RestartAllStems. An index without a stem is logged and changes nothing.
    void SetStem(int index, std::shared_ptr<const platform::AudioClip> clip);
    // A routine that restarts every stem in step with its clip; only the stems that play from the
    // start are heard.
    platform::Routine RestartAllStems();
    // Fades each stem toward its volume for this speed ratio; called every moving frame of a run.
    void UpdateVolumes(float currentSpeedRatio);

    // Starts, on this object, the theme catalogue's loading routine and then the character catalogue's.
    void LoadCharacterAndThemeData();

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnStart() override;

private:
    static platform::Routine RestartStems(platform::Ref<MusicPlayer> self);
    void ApplySavedVolumes();
    bool HasStem(int index) const { return index >= 0 && static_cast<size_t>(index) < stems.size(); }

    static SessionRef<MusicPlayer> s_Instance;
};
