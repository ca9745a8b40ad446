/*
 * Renders the voices into a growing stereo buffer, so that what was played can be measured
 * afterwards. Start, Stop, SetGain and SetLoop only edit a voice's slot; sound appears when
 * Advance mixes the slots into new output frames. Peak then reads that buffer.
 */
#include "audio/capture/CaptureAudioBackend.h"

#include "audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

// At least 1, because Advance divides by the rate.
CaptureAudioBackend::CaptureAudioBackend(int sampleRate) : m_SampleRate(std::max(sampleRate, 1)) {}

void CaptureAudioBackend::Start(int voice, const std::shared_ptr<const AudioClip>& clip, double offset, bool loop,
                                float gain) {
    if (voice < 0 || voice >= k_MaxVoices || !clip) return;
    // The position counts clip frames: 0.5 s into a 44100 Hz clip is frame 22050.
    m_Voices[static_cast<size_t>(voice)] = {clip, offset * clip->SampleRate(), gain, loop};
}

void CaptureAudioBackend::Stop(int voice) {
    if (voice >= 0 && voice < k_MaxVoices) m_Voices[static_cast<size_t>(voice)].clip.reset();
}

void CaptureAudioBackend::SetGain(int voice, float gain) {
    if (voice >= 0 && voice < k_MaxVoices) m_Voices[static_cast<size_t>(voice)].gain = gain;
}

void CaptureAudioBackend::SetLoop(int voice, bool loop) {
    if (voice >= 0 && voice < k_MaxVoices) m_Voices[static_cast<size_t>(voice)].loop = loop;
}

void CaptureAudioBackend::Advance(double seconds) {
    if (m_Paused || seconds <= 0.0) return;
    // The fraction of a frame is carried over, so that short steps lose no time: at 8000 Hz,
    // 0.0001 s is 0.8 frames, so a first call writes none and a second writes one and owes 0.6.
    double wanted = seconds * m_SampleRate + m_Owed;
    size_t frames = static_cast<size_t>(wanted);
    m_Owed = wanted - static_cast<double>(frames);
    size_t start = m_Samples.size();
    m_Samples.resize(start + frames * 2, 0.0f);
    float* out = m_Samples.data() + start;
    for (Voice& voice : m_Voices) {
        if (!voice.clip) continue;
        const AudioClip& clip = *voice.clip;
        const size_t length = clip.FrameCount();
        const int channels = clip.Channels();
        const double step = static_cast<double>(clip.SampleRate()) / m_SampleRate;
        for (size_t f = 0; f < frames; ++f) {
            if (voice.position >= static_cast<double>(length)) {
                if (!voice.loop || length == 0) break;
                // Keeps the overshoot: position 10.5 in a clip of 10 frames goes on at 0.5.
                voice.position = std::fmod(voice.position, static_cast<double>(length));
            }
            size_t frame = static_cast<size_t>(voice.position);
            float left = clip.Samples()[frame * static_cast<size_t>(channels)];
            float right = channels == 2 ? clip.Samples()[frame * 2 + 1] : left;
            // Voices add up without clamping, so the mix can exceed 1.
            out[f * 2] += left * voice.gain;
            out[f * 2 + 1] += right * voice.gain;
            voice.position += step;
        }
        if (!voice.loop && voice.position >= static_cast<double>(length)) voice.clip.reset();
    }
}

// Both channels count, and times past the capture are cut to its end; an empty range gives 0.
float CaptureAudioBackend::Peak(double from, double to) const {
    size_t total = m_Samples.size() / 2;
    size_t first = std::min(static_cast<size_t>(std::max(from, 0.0) * m_SampleRate), total);
    size_t last = std::min(static_cast<size_t>(std::max(to, 0.0) * m_SampleRate), total);
    float peak = 0.0f;
    for (size_t i = first * 2; i < last * 2; ++i) peak = std::max(peak, std::abs(m_Samples[i]));
    return peak;
}

} // namespace platform
