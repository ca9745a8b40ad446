#pragma once

#include <memory>
#include <vector>

namespace platform {
class AudioClip;
}

namespace content {

// The obstacles' sounds, made in code once per process.
struct ObstacleSounds {
    std::shared_ptr<const platform::AudioClip> knock;     // a barricade or a hurdle knocked over
    std::shared_ptr<const platform::AudioClip> clang;     // the bar hit
    std::vector<std::shared_ptr<const platform::AudioClip>> patrol;  // loops: a patrolling robot's whirr
    std::shared_ptr<const platform::AudioClip> crunch;    // the patrol hit
    std::vector<std::shared_ptr<const platform::AudioClip>> flight;  // loops: a missile on its way
    std::shared_ptr<const platform::AudioClip> blast;     // a missile hit
};

// Synthesized on first use.
const ObstacleSounds& ObstacleSoundSet();

} // namespace content
