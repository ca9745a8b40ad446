#pragma once

#include <memory>
#include <vector>

namespace platform {
class AudioClip;
}

namespace content {

// The game's music, made in code once per process: three pieces for stem 0 (menus, run, game over)
// and the layers that join the run piece as the character speeds up. Every clip loops seamlessly and
// all have the same length, so stems restarted together stay in step.
struct GameMusic {
    struct Layer {
        std::shared_ptr<const platform::AudioClip> clip;
        float startingSpeedRatio = 0.0f;
    };

    std::shared_ptr<const platform::AudioClip> menuTheme;
    std::shared_ptr<const platform::AudioClip> gameTheme;
    std::shared_ptr<const platform::AudioClip> gameOverTheme;
    std::vector<Layer> layers;  // in stem order after stem 0, thresholds rising
};

// Synthesized on first use.
const GameMusic& Music();

} // namespace content
