#include "track/RunCamera.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

RunCamera::Framing RunCamera::FrameFor(float aspect) const {
    Framing framing;
    framing.offset = {0.0f, height, -distance};
    float reach = std::sqrt(height * height + distance * distance);  // camera to feet
    // Wide enough across the runner for the side lanes: a narrow screen gets a taller view instead.
    float halfAcross = std::atan(sideRoom / reach);
    float tanHalfUp = std::tan(glm::radians(fieldOfView) * 0.5f);
    tanHalfUp = std::max(tanHalfUp, std::tan(halfAcross) / std::max(aspect, 0.1f));
    framing.fieldOfView = glm::degrees(2.0f * std::atan(tanHalfUp));
    // Pitched down so that the feet land `feetOnScreen` up from the bottom: the rest of the view is the
    // track ahead and the sky over it.
    float toFeet = std::atan2(height, distance);
    float belowAxis = std::atan((1.0f - 2.0f * std::clamp(feetOnScreen, 0.0f, 0.5f)) * tanHalfUp);
    float pitch = toFeet - belowAxis;
    // Positive angles about x tip the camera's forward (+z) down.
    framing.turn = glm::angleAxis(pitch, glm::vec3(1.0f, 0.0f, 0.0f));
    return framing;
}

void RunCamera::OnFrame() {
    if (!framesAlone || GetTransform().Parent()) return;
    platform::Camera* camera = Owner().GetComponent<platform::Camera>();
    if (!camera) return;
    Framing framing = FrameFor(camera->Aspect());
    GetTransform().SetLocalPosition(framing.offset);
    GetTransform().SetLocalRotation(framing.turn);
    camera->fieldOfView = framing.fieldOfView;
}
