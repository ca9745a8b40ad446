#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {
class MeshHolder;
class SceneObject;
}
class CharacterInputController;
class ConsumableDatabase;
class TrackSegment;
struct ThemeData;

// Runs a run: the character and theme of the run, the moving window of segments ahead, the character's
// progress along them (speed, distance, score, multiplier), the drifting clouds and the floating origin.
// Its object is active only during a run.
class TrackManager final : public platform::Component {
    PLATFORM_COMPONENT(TrackManager)
public:
    // Maps the multiplier to a new one; the chain runs in order every moving frame.
    using MultiplierModifier = std::function<int32_t(int32_t)>;

    static TrackManager* instance() { return s_Instance.Get(); }

    platform::Ref<CharacterInputController> characterController;
    float minSpeed = 5.0f;   // world units per second
    float maxSpeed = 10.0f;
    int32_t speedStep = 4;
    float laneOffset = 1.0f;
    bool invincible = false;
    platform::Ref<ConsumableDatabase> consumableDatabase;
    platform::Ref<platform::MeshHolder> skyMeshFilter;
    platform::Ref<platform::SceneObject> parallaxRoot;
    float parallaxRatio = 0.5f;

    bool isMoving() const { return m_IsMoving; }
    float speed() const { return m_Speed; }
    // Sets the track moving; a restart also drops the speed back to minSpeed.
    void StartMove(bool isRestart = true);
    void StopMove();

protected:
    void OnWake() override;

private:
    static platform::Ref<TrackManager> s_Instance;

    float m_TimeToStart = -1.0f;
    int32_t m_TrackSeed = -1;
    float m_CurrentSegmentDistance = 0.0f;
    float m_TotalWorldDistance = 0.0f;
    bool m_IsMoving = false;
    float m_Speed = 0.0f;
};
