#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// How the camera that rides on the runner frames a run, for the shape of the screen it draws: from
// behind and above the runner, looking down the track, so that the runner stands in the lower third
// and the lanes ahead fill the middle of the screen, clear of the counters at the top and the banner at
// the bottom. A narrow screen (portrait) widens the view until the three lanes and some of the verge
// fit across the runner, instead of cutting the side lanes off. Sits on the camera; the run's camera
// rig asks it for the pose every frame.
class RunCamera final : public platform::Component {
    PLATFORM_COMPONENT(RunCamera)
public:
    float height = 5.3f;          // world units above the runner's feet
    float distance = 7.4f;        // world units behind them
    float fieldOfView = 50.0f;    // vertical, degrees, on a screen wide enough for `sideRoom`
    float feetOnScreen = 0.15f;   // the runner's feet, as a fraction of the screen's height from its bottom
    float sideRoom = 2.2f;        // world units each side of the middle lane kept in view across the runner
    // A camera that rides on nothing (the splash's) takes the framing itself every frame, about the
    // world's origin, for the screen's shape.
    bool framesAlone = false;

    // Where the camera sits on the runner and where it looks, for a screen `aspect` wide per unit of height.
    struct Framing {
        glm::vec3 offset{0.0f};
        glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 50.0f;  // vertical, degrees
    };
    Framing FrameFor(float aspect) const;

protected:
    void OnFrame() override;
};
