/*
 * Drives one OpenAL source per voice on a device that Open has set up with its context. Start
 * looks up or uploads the clip's samples through BufferFor, attaches that buffer to the voice's
 * source and plays it, unless the pause is on. The pause flag and each slot's playing flag
 * together let SetPaused hold the voices and later resume the right ones. The destructor takes
 * everything down in the reverse order of its making.
 */
#include "audio/openal/OpenAlAudioBackend.h"

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "core/QuietStandardError.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// A clip's data on the device; the weak pointer tells when the clip is gone (its address alone
// could be reused by another clip).
struct ClipBuffer {
    // Weak, so that the cache does not keep a clip alive.
    std::weak_ptr<const AudioClip> clip;
    const AudioClip* address = nullptr;
    ALuint buffer = 0;
};

struct VoiceSlot {
    // 0 when the device gave no source for this voice; the voice then stays silent and calls for
    // it do nothing.
    ALuint source = 0;
    bool playing = false;  // started and not stopped: resumed when the pause ends
};

} // namespace

struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    std::array<VoiceSlot, k_MaxVoices> voices{};
    std::vector<ClipBuffer> buffers;
    // Start reads this to hold back voices that are started during a pause.
    bool paused = false;

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseExpiredBuffers();
};

// Runs only when BufferFor meets a clip it has no buffer for, so the buffer of a vanished clip
// stays until then.
void OpenAlAudioBackend::Device::ReleaseExpiredBuffers() {
    // A clip is gone only once no voice holds it, so its buffer is no longer attached anywhere.
    auto expired = [](const ClipBuffer& entry) { return entry.clip.expired(); };
    // The buffers are deleted before the erase, which overwrites the expired entries and with them
    // the buffer names.
    for (const ClipBuffer& entry : buffers) {
        if (expired(entry)) alDeleteBuffers(1, &entry.buffer);
    }
    buffers.erase(std::remove_if(buffers.begin(), buffers.end(), expired), buffers.end());
}

// Returns the clip's cached buffer or uploads its samples as 16-bit PCM. The result is 0 for an
// empty clip or one that OpenAL refuses; neither is cached, so the next Start tries again.
ALuint OpenAlAudioBackend::Device::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    for (const ClipBuffer& entry : buffers) {
        if (entry.address == clip.get() && !entry.clip.expired()) return entry.buffer;
    }
    ReleaseExpiredBuffers();
    if (clip->FrameCount() == 0) return 0;
    std::vector<int16_t> pcm(clip->Samples().size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Clamped first, since a louder sample would not fit 16 bits: 1.5 becomes 1.0 and is
        // stored as 32767, while 0.5 gives 16383.5 and is stored as 16384.
        float sample = std::clamp(clip->Samples()[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lround(sample * 32767.0f));
    }
    ALuint buffer = 0;
    // Clears any earlier error, so that the check below speaks only for this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("OpenAL could not take the audio clip {}: it will be silent", clip->Name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers.push_back({clip, clip.get(), buffer});
    return buffer;
}

// Each failure gives back what was acquired so far and returns null. The context must be current
// before the sources are made, because the al calls act on the current context.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const char* deviceName) {
    ALCdevice* device = nullptr;
    {
        // OpenAL and ALSA under it report every driver they try; the audio system says what came of it.
        QuietStandardError quiet("ALSOFT_LOGLEVEL");
        device = alcOpenDevice(deviceName);
    }
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto state = std::make_unique<Device>();
    state->device = device;
    state->context = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // A std::string can't be built from a null pointer, hence the placeholder.
    state->name = name ? name : "?";
    alGetError();
    for (VoiceSlot& slot : state->voices) {
        alGenSources(1, &slot.source);
        if (alGetError() != AL_NO_ERROR) {
            // One missing source does not fail the opening: the other voices still work.
            slot.source = 0;
            continue;
        }
        // Sounds are not placed in space: every source sits on the listener.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    // The constructor is private, so std::make_unique can't call it.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(state)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device) : m_Device(std::move(device)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source. The context is released before it is destroyed, and the device closes last.
    for (VoiceSlot& slot : m_Device->voices) {
        if (!slot.source) continue;
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteSources(1, &slot.source);
    }
    for (const ClipBuffer& entry : m_Device->buffers) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_Device->context);
    alcCloseDevice(m_Device->device);
}

const std::string& OpenAlAudioBackend::DeviceName() const { return m_Device->name; }

void OpenAlAudioBackend::Start(int voice, const std::shared_ptr<const AudioClip>& clip, double offset, bool loop,
                               float gain) {
    if (voice < 0 || voice >= k_MaxVoices || !clip) return;
    VoiceSlot& slot = m_Device->voices[static_cast<size_t>(voice)];
    if (!slot.source) return;
    // A source must be stopped before its buffer can be exchanged. The playing flag is cleared
    // too, so that a clip without a buffer leaves a voice that SetPaused ignores.
    alSourceStop(slot.source);
    slot.playing = false;
    ALuint buffer = m_Device->BufferFor(clip);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) return;
    alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(slot.source, AL_GAIN, gain);
    // On a source that is not playing, the offset takes effect at the next alSourcePlay, so it is
    // set before playing.
    alSourcef(slot.source, AL_SEC_OFFSET, static_cast<ALfloat>(std::clamp(offset, 0.0, clip->LengthSeconds())));
    slot.playing = true;
    // During a pause the slot is only marked as playing; SetPaused deals with it when the pause
    // ends.
    if (!m_Device->paused) alSourcePlay(slot.source);
}

void OpenAlAudioBackend::Stop(int voice) {
    if (voice < 0 || voice >= k_MaxVoices) return;
    VoiceSlot& slot = m_Device->voices[static_cast<size_t>(voice)];
    if (!slot.source) return;
    alSourceStop(slot.source);
    // Detaches the buffer, so that it can be deleted once its clip is gone.
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.playing = false;
}

// Changes the voice without restarting it. The value lasts until the next Start on this voice,
// which sets its own gain.
void OpenAlAudioBackend::SetGain(int voice, float gain) {
    if (voice < 0 || voice >= k_MaxVoices) return;
    if (ALuint source = m_Device->voices[static_cast<size_t>(voice)].source) alSourcef(source, AL_GAIN, gain);
}

void OpenAlAudioBackend::SetLoop(int voice, bool loop) {
    if (voice < 0 || voice >= k_MaxVoices) return;
    if (ALuint source = m_Device->voices[static_cast<size_t>(voice)].source) {
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlAudioBackend::SetPaused(bool paused) {
    if (paused == m_Device->paused) return;
    m_Device->paused = paused;
    for (VoiceSlot& slot : m_Device->voices) {
        // The playing flag stays set when a clip runs out by itself, which is why resuming also
        // asks for the source's state.
        if (!slot.source || !slot.playing) continue;
        if (paused) {
            alSourcePause(slot.source);
            continue;
        }
        // Playing a paused source resumes it where it was; one started during the pause begins at
        // its offset. One that already ran out must not start over.
        ALint state = AL_STOPPED;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(slot.source);
    }
}

// False for a paused voice as well, and for a voice without a source.
bool OpenAlAudioBackend::VoiceSounding(int voice) const {
    if (voice < 0 || voice >= k_MaxVoices) return false;
    ALuint source = m_Device->voices[static_cast<size_t>(voice)].source;
    ALint state = AL_STOPPED;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

double OpenAlAudioBackend::VoiceOffset(int voice) const {
    if (voice < 0 || voice >= k_MaxVoices) return 0.0;
    ALuint source = m_Device->voices[static_cast<size_t>(voice)].source;
    ALfloat offset = 0.0f;
    if (source) alGetSourcef(source, AL_SEC_OFFSET, &offset);
    return offset;
}

} // namespace platform
