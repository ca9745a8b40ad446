#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A sound as PCM samples (mono or stereo), made by content in code. Immutable once made, and
// shared: sources hold it as a shared_ptr to const, and two sources "have the same clip" when they
// point at the same one. A deferred clip knows its name, format and length at once and makes its
// samples later, on the audio thread (AudioSystem::Prepare) or for the first reader of Samples(),
// so that making sounds never holds up the first frames.
class AudioClip {
public:
    // Interleaved samples in [-1, 1]. Bad input (not 1 or 2 channels, no sample rate, a sample count
    // that is not a whole number of frames) is logged and gives a silent clip of length 0.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                      std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int channels, int sampleRate,
                                                      const std::vector<int16_t>& samples);
    // `make` gives the channels × frameCount interleaved samples; it runs once, on any thread. A
    // wrong count is logged and heard as silence of the promised length.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int channels, int sampleRate,
                                                     size_t frameCount, std::function<std::vector<float>()> make);

    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Channels; }
    int SampleRate() const { return m_SampleRate; }
    size_t FrameCount() const { return m_FrameCount; }
    // Seconds.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / m_SampleRate; }
    // Whether the samples are made (always, but for a deferred clip still waiting).
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    // Interleaved samples in [-1, 1]. A deferred clip makes them now, or waits for the thread making them.
    const std::vector<float>& Samples() const;

    struct Private;
    AudioClip(const Private&, std::string name, int channels, int sampleRate, std::vector<float> samples);
    AudioClip(const Private&, std::string name, int channels, int sampleRate, size_t frameCount,
              std::function<std::vector<float>()> make);

private:
    void Make() const;

    std::string m_Name;
    int m_Channels = 1;
    int m_SampleRate = 44100;
    size_t m_FrameCount = 0;
    // Written once, before m_Ready turns true.
    mutable std::vector<float> m_Samples;
    mutable std::function<std::vector<float>()> m_Make;
    mutable std::once_flag m_Made;
    mutable std::atomic<bool> m_Ready{true};
};

} // namespace platform
