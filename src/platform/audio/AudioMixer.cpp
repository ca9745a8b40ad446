/*
 * Keeps the groups in a flat list, with parent links forming the tree, and a table from parameter
 * names to groups. AddGroup accepts only a parent already in the list, which is what puts parents
 * before children. SetFloat and GetFloat go straight to the group's own volume, so a parameter has
 * no separate value that could drift from it.
 */
#include "audio/AudioMixer.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Whether `path` equals the full path of `group` or a tail of it that starts at a name boundary.
bool Names(std::string_view path, const AudioMixerGroup& group) {
    // For the path "Master/Music", "Music" passes because a slash stands before it, while "sic" is
    // a matching tail but follows a "u" and fails.
    std::string full = group.Path();
    if (path.empty() || path.size() > full.size()) return false;
    if (full.compare(full.size() - path.size(), path.size(), path) != 0) return false;
    return path.size() == full.size() || full[full.size() - path.size() - 1] == '/';
}

} // namespace

AudioMixer::AudioMixer(std::string name) : m_Name(std::move(name)) {
    // Master() returns the front of the list, so this group has to be added first.
    m_Groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent) {
    // Compares pointers, not names: a group of another mixer is refused even if its path is the
    // same.
    if (!parent || std::find(m_Groups.begin(), m_Groups.end(), parent) == m_Groups.end()) {
        Log::Error("The mixer {} can't add the group {}: its parent is not one of its groups", m_Name, name);
        return nullptr;
    }
    m_Groups.push_back(std::make_shared<AudioMixerGroup>(std::move(name), parent));
    return m_Groups.back();
}

bool AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
    if (!group || std::find(m_Groups.begin(), m_Groups.end(), group) == m_Groups.end()) {
        Log::Error("The mixer {} can't expose {}: the group is not one of its groups", m_Name, parameter);
        return false;
    }
    // FindExposed returns the first match, so a second entry with the same name could never be
    // reached.
    if (FindExposed(parameter)) {
        Log::Error("The mixer {} already exposes a parameter named {}", m_Name, parameter);
        return false;
    }
    m_Exposed.push_back({std::move(parameter), group});
    return true;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const Exposed& exposed : m_Exposed) {
        if (exposed.name == parameter) return &exposed;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Exposed* exposed = FindExposed(parameter);
    if (!exposed) {
        Log::Error("The mixer {} has no exposed parameter named {}", m_Name, parameter);
        return false;
    }
    // A NaN would pass through the clamp in SetVolume and be stored as the volume; infinities are
    // simply clamped.
    if (std::isnan(decibels)) {
        Log::Error("The mixer {} can't set {} to a value that is not a number", m_Name, parameter);
        return false;
    }
    exposed->group->SetVolume(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const Exposed* exposed = FindExposed(parameter);
    if (!exposed) return false;
    decibels = exposed->group->Volume();
    return true;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view path) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : m_Groups) {
        // Climbing from the group to the top brings in descendants: "Music" does not name
        // "Master/Music/Boss", but it names its parent. The break lists a group once even if
        // several levels match.
        for (const AudioMixerGroup* level = group.get(); level; level = level->Parent().get()) {
            if (Names(path, *level)) {
                found.push_back(group);
                break;
            }
        }
    }
    return found;
}

} // namespace platform
