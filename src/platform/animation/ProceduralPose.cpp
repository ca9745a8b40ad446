/*
 * Turns a pose kind and a normalised time into an offset of position, Euler angles in degrees and
 * scale, and puts such offsets on a transform. Evaluate and Blend only compute values; Apply
 * changes the target by taking off the previous offset and adding the new one, so movement made by
 * other code in between is kept. That works only while the applied record matches what its target
 * really carries, so the two have to stay paired between calls.
 */
#include "animation/ProceduralPose.h"

#include "core/Transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float k_TwoPi = 6.28318530718f;
constexpr float k_Pi = 3.14159265359f;
constexpr float k_MinScale = 0.01f;

} // namespace

PoseOffset ProceduralPose::Evaluate(const PoseSpec& pose, float normalizedTime) {
    const float a = pose.amplitude;
    const float phase = normalizedTime * k_TwoPi;
    const float once = std::clamp(normalizedTime, 0.0f, 1.0f);  // for poses that play through once
    PoseOffset out;
    switch (pose.kind) {
    case Pose::None:
        break;
    case Pose::Idle:
        out.position.y = 0.02f * a * std::sin(phase);
        out.scale.y = 1.0f + 0.015f * a * std::sin(phase);
        break;
    case Pose::Run:
        // The absolute value gives two bounces per cycle, while the sideways roll below swings
        // once.
        out.position.y = 0.08f * a * std::abs(std::sin(phase));
        out.euler.x = 8.0f * a;
        out.euler.z = 4.0f * a * std::sin(phase);
        break;
    case Pose::Bob:
        out.position.y = 0.1f * a * std::sin(phase);
        break;
    case Pose::Jump: {
        // Rises from 0 to 1 at half time and returns to 0, so the jump ends without an offset.
        float arc = std::sin(k_Pi * once);
        out.euler.x = -15.0f * a * arc;
        out.scale.y = 1.0f + 0.1f * a * arc;
        break;
    }
    case Pose::Slide:
        out.euler.x = -20.0f * a;
        // The floor matters for large amplitudes: 2 would otherwise flatten the scale to 0.
        out.scale.y = std::max(0.1f, 1.0f - 0.5f * a);
        break;
    case Pose::Lean:
        out.euler.x = 15.0f * a;
        break;
    case Pose::Squash: {
        float s = std::sin(phase);
        out.scale = {1.0f + 0.1f * a * s, 1.0f - 0.2f * a * s, 1.0f + 0.1f * a * s};
        break;
    }
    case Pose::Fall: {
        // Fast at first, then settling: at half time it is 0.75, a tilt of -67.5 degrees at
        // amplitude 1. Past time 1 the full tilt is held.
        float eased = 1.0f - (1.0f - once) * (1.0f - once);
        out.euler.x = -90.0f * a * eased;
        break;
    }
    case Pose::Spin:
        // Uses the unclamped time, so the angle keeps growing over later cycles.
        out.euler.y = 360.0f * a * normalizedTime;
        break;
    case Pose::Shake:
        // Six swings per clip length, fading to nothing at time 1 and staying there.
        out.position.x = 0.1f * a * std::sin(phase * 6.0f) * (1.0f - once);
        break;
    }
    // A scale factor of 0 could not be taken back off again.
    out.scale = glm::max(out.scale, glm::vec3(k_MinScale));
    return out;
}

PoseOffset ProceduralPose::Blend(const PoseOffset& from, const PoseOffset& to, float weight) {
    float w = std::clamp(weight, 0.0f, 1.0f);
    // Angles mix as plain numbers, not along the shortest turn: halfway between 0 and 360 degrees
    // is 180.
    return {glm::mix(from.position, to.position, w), glm::mix(from.euler, to.euler, w), glm::mix(from.scale, to.scale, w)};
}

void ProceduralPose::Apply(Transform& target, PoseOffset& applied, const PoseOffset& offset) {
    // Only what moved: a spinning coin changes its turn alone, and every change marks the subtree.
    if (offset.position != applied.position) {
        // With a local position of 5.1, an old offset of 0.1 and a new one of 0.2, the result is
        // 5.2.
        target.SetLocalPosition(target.LocalPosition() - applied.position + offset.position);
    }
    if (offset.euler != applied.euler) {
        bool upright = offset.euler.x == 0.0f && offset.euler.z == 0.0f && applied.euler.x == 0.0f && applied.euler.z == 0.0f;
        if (upright) {
            // A turn about the vertical alone (a spin): the change is one turn by the difference.
            float turn = glm::radians(offset.euler.y - applied.euler.y);
            // Turns about one axis simply add up, so the old one needs no separate removal. Going
            // from 350 to 10 degrees turns by -340, which ends in the same orientation as +20.
            target.SetLocalRotation(target.LocalRotation() * glm::angleAxis(turn, Axes::Up));
        } else {
            // The offset was multiplied on the right, so its inverse has to go on the right too.
            // Normalising stops rounding errors from building up over many frames.
            glm::quat base = target.LocalRotation() * glm::inverse(RotationFromEuler(applied.euler));
            target.SetLocalRotation(glm::normalize(base * RotationFromEuler(offset.euler)));
        }
    }
    if (offset.scale != applied.scale) {
        // Scale is removed by division: 2.2 carrying a factor of 1.1 gives a base of 2, and a new
        // factor of 0.9 gives 1.8. The floor prevents division by zero.
        glm::vec3 baseScale = target.LocalScale() / glm::max(applied.scale, glm::vec3(k_MinScale));
        target.SetLocalScale(baseScale * offset.scale);
    }
    // Recorded last, because each step above still needs the old offset.
    applied = offset;
}

} // namespace platform
