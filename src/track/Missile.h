#pragma once

#include "platform/core/NameHash.h"
#include "track/Obstacle.h"

#include <memory>
#include <vector>

namespace platform {
class Animator;
class AudioSource;
}

// An obstacle in one lane that flies toward the character once the character is one segment away from
// the segment it lies on, and holds still whenever the track is stopped.
class Missile final : public Obstacle {
    PLATFORM_COMPONENT(Missile)
public:
    static constexpr int k_LeftMostLaneIndex = -1;
    static constexpr int k_RightMostLaneIndex = 1;
    static constexpr float k_Speed = 5.0f;  // world units per second

    platform::Ref<platform::Animator> animator;                          // optional
    std::vector<std::shared_ptr<const platform::AudioClip>> movingSound;  // one loops while flying

    void Spawn(TrackSegment& segment, float t) override;
    // Plays the hit; the missile flies on.
    void Impacted() override;

    bool isMoving() const { return m_IsMoving; }

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    static constexpr int32_t s_DeathHash = platform::NameHash("Death");
    static constexpr int32_t s_RunHash = platform::NameHash("Run");

    void SetOff();

    platform::Ref<TrackSegment> m_OwnSegement;
    bool m_IsMoving = false;
    platform::Ref<platform::AudioSource> m_Audio;
};
