#pragma once

#include "audio/AudioMixerGroup.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A tree of mixer groups under a top group named "Master", with float parameters exposed by name
// that set group volumes in decibels. Content builds one and shares it (shared_ptr) with the
// components that need it, the way a scene refers to an asset.
class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return m_Groups.front(); }
    // A new group under `parent`, which must be a group of this mixer (else logged, and none).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent);

    // Binds `parameter` to the volume of `group`; its value starts at the group's volume.
    bool ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
    // Sets an exposed parameter in decibels (clamped to [-80, 20]). False, logged, for an unknown
    // parameter or a value that is not a number.
    bool SetFloat(std::string_view parameter, float decibels);
    // False, with `decibels` unchanged, for an unknown parameter.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // The groups that `path` names, with everything below them. A path names a group when
    // it equals the group's full path ("Master/Music") or its last names ("Music"). In the order the
    // groups were made, parents before children.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view path) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return m_Groups; }

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Exposed* FindExposed(std::string_view parameter) const;

    std::string m_Name;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_Groups;  // parents before children; [0] is "Master"
    std::vector<Exposed> m_Exposed;
};

} // namespace platform
