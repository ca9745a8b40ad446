#pragma once

#include <memory>
#include <string>

namespace platform {

// A group of an audio mixer: sources routed to it are heard at its gain times its parents' gains.
// Its volume is in decibels: 0 dB is unchanged, -80 dB or below is silence, +20 dB at most.
// Groups are made by their mixer and shared: a source keeps its output group (and the group its
// parents) alive.
class AudioMixerGroup {
public:
    static constexpr float k_SilentDecibels = -80.0f;
    static constexpr float k_MaxDecibels = 20.0f;

    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return m_Parent; }
    // Names from the top group down, separated by "/", such as "Master/Music".
    std::string Path() const;

    float Volume() const { return m_Decibels; }
    // Clamped to [-80, 20] dB.
    void SetVolume(float decibels);
    // This group's own linear factor, and the product of the factors from here to the top.
    float Gain() const { return m_Gain; }
    float EffectiveGain() const;

    static float DecibelsToGain(float decibels);

private:
    std::string m_Name;
    std::shared_ptr<AudioMixerGroup> m_Parent;
    float m_Decibels = 0.0f;
    float m_Gain = 1.0f;
};

} // namespace platform
