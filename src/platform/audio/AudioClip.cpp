#include "audio/AudioClip.h"

#include "core/Log.h"

namespace platform {

struct AudioClip::Private {};

AudioClip::AudioClip(const Private&, std::string name, int channels, int sampleRate, std::vector<float> samples)
    : m_Name(std::move(name)), m_Channels(channels), m_SampleRate(sampleRate), m_Samples(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                      std::vector<float> samples) {
    bool valid = (channels == 1 || channels == 2) && sampleRate > 0 && samples.size() % static_cast<size_t>(channels) == 0;
    if (!valid) {
        Log::Error("The audio clip {} is not usable ({} channels, {} Hz, {} samples): it will be silent", name, channels,
                   sampleRate, samples.size());
        return std::make_shared<const AudioClip>(Private{}, std::move(name), 1, 44100, std::vector<float>{});
    }
    return std::make_shared<const AudioClip>(Private{}, std::move(name), channels, sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int channels, int sampleRate,
                                                      const std::vector<int16_t>& samples) {
    std::vector<float> converted(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    return FromFloat(std::move(name), channels, sampleRate, std::move(converted));
}

} // namespace platform
