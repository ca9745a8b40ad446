#pragma once

#include "core/Component.h"

#include <memory>

namespace platform {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// Plays sounds from its object: its own clip (with a volume, a loop switch and an output group of a
// mixer), and one-shots of any clip over it. It plays through the engine's AudioSystem; without one
// it stays silent (logged once). Deactivating or destroying its object stops it.
class AudioSource final : public Component {
    PLATFORM_COMPONENT(AudioSource)
public:
    bool playOnEnable = false;  // plays its clip each time it becomes active and enabled

    // Giving it another clip stops what it was playing of the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }
    float Volume() const { return m_Volume; }
    // Clamped to [0, 1]; heard from the end of the frame.
    void SetVolume(float volume);
    bool Loop() const { return m_Loop; }
    // Switching it off while looping lets the current pass finish.
    void SetLoop(bool loop) { m_Loop = loop; }
    const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return m_Group; }
    // None: heard at the source's volume alone.
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) { m_Group = std::move(group); }
    // Heard in full within `near` world units of the listener, fading to nothing at `far` (a hum on the
    // track ahead); `far` 0, the default, is heard alike wherever the listener is.
    void SetAudibleRange(float near, float far);
    float AudibleNear() const { return m_Near; }
    float AudibleFar() const { return m_Far; }

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    // Starts the clip after `seconds` of game time; the wait holds during the global pause.
    void PlayDelayed(float seconds);
    // Plays `clip` once at volume × `volumeScale`, over whatever else the source plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the clip, its delayed start and the one-shots.
    void Stop();
    // The clip, a one-shot, or a delayed start waiting.
    bool IsPlaying() const;
    // Seconds into the clip (0 when it is not playing).
    float Time() const;

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    // The system, if the source can play now; logs why not otherwise.
    AudioSystem* SystemToPlay(const char* operation);

    std::shared_ptr<const AudioClip> m_Clip;
    std::shared_ptr<AudioMixerGroup> m_Group;
    float m_Volume = 1.0f;
    bool m_Loop = false;
    float m_Near = 0.0f;
    float m_Far = 0.0f;
};

} // namespace platform
