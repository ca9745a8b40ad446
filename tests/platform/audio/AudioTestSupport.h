#pragma once

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/capture/CaptureAudioBackend.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace audio_test {

constexpr int k_Rate = 8000;

// A mono clip holding one value throughout, so that what is captured shows the gain directly.
inline std::shared_ptr<const platform::AudioClip> Level(const std::string& name, float seconds, float value = 0.5f) {
    std::vector<float> samples(static_cast<size_t>(seconds * k_Rate), value);
    return platform::AudioClip::FromFloat(name, 1, k_Rate, std::move(samples));
}

// A mono clip rising from 0 to 1 over its length: a captured value tells how far into it playback was.
inline std::shared_ptr<const platform::AudioClip> Ramp(const std::string& name, float seconds) {
    size_t count = static_cast<size_t>(seconds * k_Rate);
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<float>(i) / static_cast<float>(count);
    return platform::AudioClip::FromFloat(name, 1, k_Rate, std::move(samples));
}

// An engine with an audio system whose output is captured.
class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() {
        auto backend = std::make_unique<platform::CaptureAudioBackend>(k_Rate);
        capture = backend.get();
        audio = &engine().AddSystem(std::make_unique<platform::AudioSystem>(std::move(backend)));
    }

    platform::AudioSource& MakeSource(const std::string& name, std::shared_ptr<const platform::AudioClip> clip = nullptr) {
        auto& source = engine().CreateObject(name).AddComponent<platform::AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    // Largest captured sample in the last `seconds`.
    float RecentPeak(double seconds) const {
        double end = capture->CapturedSeconds();
        return capture->Peak(end - seconds, end);
    }

    platform::CaptureAudioBackend* capture = nullptr;
    platform::AudioSystem* audio = nullptr;
};

} // namespace audio_test
