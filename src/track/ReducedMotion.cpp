/*
 * Reads the saved choice anew each frame and turns it into two render scales and a camera pose, so
 * a change made by Set needs no further notice. SteadyCamera captures the main camera's local pose
 * when it first finds it under a parent, then rewrites that pose every frame from the stored
 * offset, turn and heading. ReleaseCamera ends this and must run before another camera is
 * captured, because the stored pose belongs to the old one.
 */
#include "track/ReducedMotion.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/SettingsStore.h"
#include "track/RunCamera.h"

#include <cmath>

bool ReducedMotion::IsOn(const platform::Engine& engine) {
    const platform::SettingsStore* store = engine.FindSystem<platform::SettingsStore>();
    return store && store->GetInt(k_Key, 0) != 0;
}

void ReducedMotion::Set(platform::Engine& engine, bool on) {
    platform::SettingsStore* store = engine.FindSystem<platform::SettingsStore>();
    if (!store) return;
    store->SetInt(k_Key, on ? 1 : 0);
    store->Flush();
}

void ReducedMotion::OnFrame() {
    bool on = IsOn(GetEngine());
    if (platform::RenderSystem* renderer = GetEngine().FindSystem<platform::RenderSystem>()) {
        renderer->Settings().bendScale = on ? 0.0f : 1.0f;
        renderer->Settings().brightenScale = on ? k_SoftBlink : 1.0f;
    }
    SteadyCamera(on);
}

void ReducedMotion::OnDisable() { ReleaseCamera(); }

void ReducedMotion::SteadyCamera(bool on) {
    platform::Camera* main = platform::Camera::Main();
    platform::SceneObject* camera = main ? &main->Owner() : nullptr;
    platform::Transform* rider = camera ? camera->GetTransform().Parent() : nullptr;
    if (m_Camera.Get() != camera || !rider) ReleaseCamera();
    if (!camera || !rider) return;
    platform::Transform& placed = camera->GetTransform();
    if (!m_Camera) {
        // Its place on what carries it, as the run put it there.
        m_Camera = camera;
        m_Offset = placed.LocalPosition();
        m_Turn = placed.LocalRotation();
        m_Heading = rider->Rotation();
    }
    // A camera that frames the run for the screen's shape takes that pose, anew as the screen changes.
    if (const RunCamera* rig = camera->GetComponent<RunCamera>()) {
        RunCamera::Framing framing = rig->FrameFor(main->Aspect());
        m_Offset = framing.offset;
        m_Turn = framing.turn;
        main->fieldOfView = framing.fieldOfView;
    }
    glm::quat heading = rider->Rotation();
    if (on) {
        // Most of a turn in k_TurnTime, whatever the frame rate.
        float follow = 1.0f - std::exp(-DeltaTime() / k_TurnTime * 3.0f);
        // With the rider's heading constant, frames adding up to 0.8 s leave exp(-3), about 5%, of
        // the turn.
        m_Heading = glm::normalize(glm::slerp(m_Heading, heading, follow));
    } else {
        m_Heading = heading;
    }
    glm::quat toRider = glm::inverse(heading);
    // The inverse cancels the rider's own rotation, so the camera hangs at m_Heading in the world.
    // With the setting off both headings are equal and the stored pose comes out unchanged.
    placed.SetLocalPosition(toRider * (m_Heading * m_Offset));
    placed.SetLocalRotation(toRider * m_Heading * m_Turn);
}

void ReducedMotion::ReleaseCamera() {
    // The stored pose is relative to a parent, so a camera that has lost its parent is left where
    // it is.
    if (platform::SceneObject* camera = m_Camera.Get(); camera && camera->GetTransform().Parent()) {
        camera->GetTransform().SetLocalPosition(m_Offset);
        camera->GetTransform().SetLocalRotation(m_Turn);
    }
    m_Camera = nullptr;
}
