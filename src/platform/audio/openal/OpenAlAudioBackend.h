#pragma once

#include "audio/AudioBackend.h"

#include <memory>
#include <string>

namespace platform {

// Plays the voices on a sound device through OpenAL Soft: one OpenAL source per voice, one buffer
// per clip (made when the clip first plays, freed once the clip is gone). The OpenAL headers stay in
// the .cpp file.
class OpenAlAudioBackend final : public AudioBackend {
public:
    // Opens the named device (the default one for none); none when it can't be opened.
    static std::unique_ptr<OpenAlAudioBackend> Open(const char* deviceName = nullptr);
    ~OpenAlAudioBackend() override;

    const char* Name() const override { return "openal"; }
    bool Live() const override { return true; }
    const std::string& DeviceName() const;
    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, double offset, bool loop, float gain) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    void SetLoop(int voice, bool loop) override;
    void SetPaused(bool paused) override;

    // What the device reports of a voice: whether it is sounding now, and its position in seconds.
    bool VoiceSounding(int voice) const;
    double VoiceOffset(int voice) const;

    struct Device;

private:
    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);
    std::unique_ptr<Device> m_Device;
};

} // namespace platform
