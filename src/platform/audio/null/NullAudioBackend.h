#pragma once

#include "audio/AudioBackend.h"

namespace platform {

// Plays nothing: headless runs and machines without a sound device. The audio system's clock still
// runs, so sources start, end and report their position as they would with sound.
class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    void Start(int, const std::shared_ptr<const AudioClip>&, double, bool, float) override {}
    void Stop(int) override {}
    void SetGain(int, float) override {}
    void SetLoop(int, bool) override {}
    void SetPaused(bool) override {}
};

} // namespace platform
