/*
 * Assembles the music player object: it looks up the music group, hands the player its data, then
 * makes one child object with a silent source for each stem. Stem 0 holds the menu theme and the
 * layers follow in the order GameMusic lists them, so a stem's index, its child's name and its
 * threshold agree.
 */
#include "content/audio/MusicPlayerTemplate.h"

#include "content/audio/GameMixer.h"
#include "content/audio/GameMusic.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "track/MusicPlayer.h"
#include "track/ThemeData.h"

#include <string>

namespace content {

namespace {

// Compares names again because the search may return more than the group asked for; gives null
// when none has exactly this name.
std::shared_ptr<platform::AudioMixerGroup> MusicGroup(const platform::AudioMixer& mixer) {
    for (const auto& group : mixer.FindMatchingGroups(k_MusicGroup)) {
        if (group->Name() == k_MusicGroup) return group;
    }
    return nullptr;
}

} // namespace

platform::Ref<platform::SceneObject> BuildMusicPlayerTemplate(platform::Engine& engine,
                                                              std::shared_ptr<platform::AudioMixer> mixer,
                                                              std::vector<platform::Ref<Character>> characters,
                                                              std::vector<std::shared_ptr<ThemeData>> themes) {
    const GameMusic& music = Music();
    platform::SceneObject& root = engine.TemplateLibrary().CreateObject("MusicPlayer");
    MusicPlayer& player = root.AddComponent<MusicPlayer>();
    // The clips carry the music's level (Mastering.h): a stem that is in plays at it.
    player.maxVolume = 1.0f;
    // Has to come before `mixer` is moved into the player below. Without a mixer the sources get a
    // null group.
    auto group = mixer ? MusicGroup(*mixer) : nullptr;
    player.mixer = std::move(mixer);
    player._character = std::move(characters);
    player._themeData = std::move(themes);

    // The empty first field is the stem's source, filled in by the loop below once its object
    // exists.
    std::vector<MusicPlayer::Stem> stems{{{}, music.menuTheme, 0.0f}};
    for (const GameMusic::Layer& layer : music.layers) stems.push_back({{}, layer.clip, layer.startingSpeedRatio});
    for (size_t i = 0; i < stems.size(); ++i) {
        platform::SceneObject& object = engine.CreateObject("Stem " + std::to_string(i), root);
        auto& source = object.AddComponent<platform::AudioSource>();
        source.SetLoop(true);
        source.SetVolume(0.0f);
        source.SetOutputGroup(group);
        stems[i].source = source;
    }
    player.stems = std::move(stems);
    return root;
}

} // namespace content
