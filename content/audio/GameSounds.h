#pragma once

#include "content/audio/SynthBuffer.h"

#include <memory>
#include <string>
#include <vector>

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
// A soft two-second loop of repeated `notes` (MIDI numbers): a power-up is still on.
std::shared_ptr<const platform::AudioClip> PowerupLoop(const std::string& name, std::vector<int> notes,
                                                       SynthBuffer::Wave wave);

} // namespace content
