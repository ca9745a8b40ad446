/*
 * On waking, looks up mixerGroup in the music player's mixer and sends the audio source on the
 * same object to the group found. The source keeps its present output unless a group of exactly
 * that name turns up.
 */
#include "track/AssignOutputChannel.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "track/MusicPlayer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

void AssignOutputChannel::OnWake() {
    platform::AudioSource* source = Owner().GetComponent<platform::AudioSource>();
    if (!source) {
        platform::Log::Write(platform::LogLevel::Error,
                             "That object don't have any audio source, can't change it's output", &Owner());
        // Without a source there is nothing to route, so this component is destroyed, not its
        // object.
        GetEngine().Destroy(*this);
        return;
    }
    MusicPlayer* music = MusicPlayer::instance();
    if (!music || !music->mixer) {
        // Woken before the music player exists (a scene started on its own): the output stays as it is.
        platform::Log::Write(platform::LogLevel::Error,
                             fmt::format("There is no music player mixer to route the output to {}", mixerGroup),
                             &Owner());
        return;
    }
    auto groups = music->mixer->FindMatchingGroups(mixerGroup);
    if (groups.empty()) {
        platform::Log::Write(platform::LogLevel::Error, fmt::format("Could not find any group called {}", mixerGroup),
                             &Owner());
    }
    // A returned group counts only if its name is equal: for "SFX", one called "SFX2" would be
    // passed over. The first equal name wins.
    for (const auto& group : groups) {
        if (group->Name() == mixerGroup) {
            source->SetOutputGroup(group);
            return;
        }
    }
}

void AssignOutputChannel::Describe(nlohmann::ordered_json& out) const { out["mixerGroup"] = mixerGroup; }
