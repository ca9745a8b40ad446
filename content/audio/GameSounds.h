#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
}

namespace content {

// The game's sound effects, made in code once per process.
struct GameSounds {
    std::shared_ptr<const platform::AudioClip> coin;
    std::shared_ptr<const platform::AudioClip> premium;
    std::shared_ptr<const platform::AudioClip> jump;
    std::shared_ptr<const platform::AudioClip> slide;
    std::shared_ptr<const platform::AudioClip> hit;
    std::shared_ptr<const platform::AudioClip> death;
    std::shared_ptr<const platform::AudioClip> powerUp;
    // Four ticks and a higher "go", about as long as the start countdown of a run.
    std::shared_ptr<const platform::AudioClip> countdown;
    // Quiet loops heard while a power-up is active, one per kind that lasts.
    std::shared_ptr<const platform::AudioClip> magnetLoop;
    std::shared_ptr<const platform::AudioClip> doublerLoop;
    std::shared_ptr<const platform::AudioClip> invincibleLoop;
};

// A character's own jump, hit and death sounds: the common ones at another pitch.
struct CharacterVoice {
    std::shared_ptr<const platform::AudioClip> jump;
    std::shared_ptr<const platform::AudioClip> hit;
    std::shared_ptr<const platform::AudioClip> death;
};

// Synthesized on first use.
const GameSounds& Sounds();
// `pitch` 1 is the common voice; 1.5 a fifth higher.
CharacterVoice MakeCharacterVoice(const std::string& characterName, float pitch);

} // namespace content
