#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
class Engine;
class Transform;
}

// The player's "reduce motion" setting, and what it does every frame while it is on: the world is drawn
// flat instead of bending away, the blinking after a hit is softer, and the camera turns gently with the
// track instead of with every swerve. Kept in the settings store under a key of its own; off until set.
// It places the riding camera every frame, on or off: where the camera's RunCamera frames the run for
// the screen's shape.
class ReducedMotion final : public platform::Component {
    PLATFORM_COMPONENT(ReducedMotion)
public:
    static constexpr const char* k_Key = "reduceMotion";
    static constexpr float k_SoftBlink = 0.35f;  // of a blink's full brightness
    static constexpr float k_TurnTime = 0.8f;    // seconds in which the steady camera takes most of a turn

    static bool IsOn(const platform::Engine& engine);
    // Saves the choice at once.
    static void Set(platform::Engine& engine, bool on);

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    // Turns the camera, while it rides on the run's character, toward the track's heading at an easy pace.
    void SteadyCamera(bool on);
    void ReleaseCamera();

    platform::Ref<platform::SceneObject> m_Camera;  // the camera it steadies, while it rides on something
    glm::vec3 m_Offset{0.0f};                        // its place on what it rides, as it was put there
    glm::quat m_Turn{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat m_Heading{1.0f, 0.0f, 0.0f, 0.0f};     // where the steady camera looks, in the world
};
