#pragma once

#include <memory>
#include <string>

namespace platform {
class AnimatorController;
}

namespace content {

// How a character moves: the sizes and lengths of its procedural poses.
struct CharacterMotion {
    float runLength = 0.6f;       // seconds per running cycle (two steps)
    float runAmplitude = 1.0f;
    float idleLength = 1.6f;      // seconds per idle cycle
    float hitLength = 1.0f;       // seconds of the hit reaction; the track restarts when it ends
};

// A character's animator controller: the states "Start" (with idle variants), "runStart", two running
// variants, "Jump", "Slide", "Hit" (which restarts the run when it ends) and "Death", driven by the
// parameters "Moving", "Jumping", "JumpSpeed", "Sliding", "Hit" and "Dead".
std::shared_ptr<const platform::AnimatorController> BuildCharacterController(const std::string& name,
                                                                             const CharacterMotion& motion);

} // namespace content
