/*
 * Builds clips shared as const, either with their samples at hand or with a recipe that runs when
 * the samples are first needed. The factories check the format before a constructor runs, because
 * the constructors rely on a valid channel count and sample rate. For a deferred clip the once
 * flag and m_Ready work together: several threads may ask for the samples, one makes them and the
 * others wait.
 */
#include "audio/AudioClip.h"

#include "core/Log.h"

namespace platform {

// The constructors are public for make_shared, but they need this type, which is complete only
// here, so other code has to go through the factories.
struct AudioClip::Private {};

// The frame count is read before the samples are moved away, which relies on m_FrameCount being
// declared before m_Samples.
AudioClip::AudioClip(const Private&, std::string name, int channels, int sampleRate, std::vector<float> samples)
    : m_Name(std::move(name)), m_Channels(channels), m_SampleRate(sampleRate),
      m_FrameCount(samples.size() / static_cast<size_t>(channels)), m_Samples(std::move(samples)) {}

AudioClip::AudioClip(const Private&, std::string name, int channels, int sampleRate, size_t frameCount,
                     std::function<std::vector<float>()> make)
    : m_Name(std::move(name)), m_Channels(channels), m_SampleRate(sampleRate), m_FrameCount(frameCount),
      m_Make(std::move(make)), m_Ready(false) {}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate, size_t frameCount,
                                                     std::function<std::vector<float>()> make) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || !make) {
        Log::Error("The audio clip {} is not usable ({} channels, {} Hz): it will be silent", name, channels, sampleRate);
        return std::make_shared<const AudioClip>(Private{}, std::move(name), 1, 44100, std::vector<float>{});
    }
    return std::make_shared<const AudioClip>(Private{}, std::move(name), channels, sampleRate, frameCount, std::move(make));
}

const std::vector<float>& AudioClip::Samples() const {
    // The acquire load pairs with the release store in Make: a reader that sees true also sees the
    // finished samples, without a lock.
    if (!IsReady()) Make();
    return m_Samples;
}

void AudioClip::Make() const {
    std::call_once(m_Made, [this] {
        std::vector<float> samples = m_Make();
        size_t expected = m_FrameCount * static_cast<size_t>(m_Channels);
        if (samples.size() != expected) {
            Log::Error("The audio clip {} was made with {} samples instead of {}: it will be silent", m_Name,
                       samples.size(), expected);
            // Keeps the promised length: 100 stereo frames become 200 zeros.
            samples.assign(expected, 0.0f);
        }
        m_Samples = std::move(samples);
        m_Make = nullptr;  // the recipe may hold what it was made from
        m_Ready.store(true, std::memory_order_release);
    });
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                      std::vector<float> samples) {
    // The channel test comes first, so the remainder is never taken by zero. Five stereo samples
    // leave half a frame and are refused.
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
    // Dividing by 32768 takes -32768 to exactly -1 and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i) converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    return FromFloat(std::move(name), channels, sampleRate, std::move(converted));
}

} // namespace platform
