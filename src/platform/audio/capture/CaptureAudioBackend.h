#pragma once

#include "audio/AudioBackend.h"

#include <array>
#include <memory>
#include <vector>

namespace platform {

// Mixes what would be heard into a stereo buffer at its own sample rate (nearest-sample, no
// filtering), so that tests can tell whether and how loud something sounded.
class CaptureAudioBackend final : public AudioBackend {
public:
    explicit CaptureAudioBackend(int sampleRate = 8000);

    const char* Name() const override { return "capture"; }
    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, double offset, bool loop, float gain) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    void SetLoop(int voice, bool loop) override;
    void SetPaused(bool paused) override { m_Paused = paused; }
    void Advance(double seconds) override;

    int SampleRate() const { return m_SampleRate; }
    // Interleaved left/right samples since the start or the last Clear.
    const std::vector<float>& Samples() const { return m_Samples; }
    double CapturedSeconds() const { return static_cast<double>(m_Samples.size() / 2) / m_SampleRate; }
    // Largest absolute sample between the two times (seconds from the start of the capture).
    float Peak(double from, double to) const;
    void Clear() { m_Samples.clear(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // frames of the clip
        float gain = 1.0f;
        bool loop = false;
    };
    std::array<Voice, k_MaxVoices> m_Voices;
    std::vector<float> m_Samples;
    int m_SampleRate;
    double m_Owed = 0.0;  // fraction of an output frame carried to the next Advance
    bool m_Paused = false;
};

} // namespace platform
