/*
 * Stores a group's volume both in decibels and as a linear factor, converted when it is set, so
 * that EffectiveGain only multiplies its way up the parents.
 */
#include "audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : m_Name(std::move(name)), m_Parent(std::move(parent)) {}

std::string AudioMixerGroup::Path() const { return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name; }

void AudioMixerGroup::SetVolume(float decibels) {
    m_Decibels = std::clamp(decibels, k_SilentDecibels, k_MaxDecibels);
    m_Gain = DecibelsToGain(m_Decibels);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = m_Gain;
    for (const AudioMixerGroup* group = m_Parent.get(); group; group = group->m_Parent.get()) gain *= group->m_Gain;
    return gain;
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    // Written as a negation so that NaN also gives silence.
    if (!(decibels > k_SilentDecibels)) return 0.0f;
    // For example, -20 dB gives 0.1 and 20 dB gives 10.
    return std::pow(10.0f, std::min(decibels, k_MaxDecibels) / 20.0f);
}

} // namespace platform
