#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound as PCM samples (mono or stereo), made by content in code. Immutable once made, and
// shared: sources hold it as a shared_ptr to const, and two sources "have the same clip" when they
// point at the same one.
class AudioClip {
public:
    // Interleaved samples in [-1, 1]. Bad input (not 1 or 2 channels, no sample rate, a sample count
    // that is not a whole number of frames) is logged and gives a silent clip of length 0.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                      std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int channels, int sampleRate,
                                                      const std::vector<int16_t>& samples);

    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Channels; }
    int SampleRate() const { return m_SampleRate; }
    size_t FrameCount() const { return m_Samples.size() / static_cast<size_t>(m_Channels); }
    // Seconds.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / m_SampleRate; }
    // Interleaved samples in [-1, 1].
    const std::vector<float>& Samples() const { return m_Samples; }

    struct Private;
    AudioClip(const Private&, std::string name, int channels, int sampleRate, std::vector<float> samples);

private:
    std::string m_Name;
    int m_Channels = 1;
    int m_SampleRate = 44100;
    std::vector<float> m_Samples;
};

} // namespace platform
