#pragma once

#include "platform/core/NameHash.h"
#include "track/Obstacle.h"

#include <memory>
#include <vector>

namespace platform {
class Animator;
class AudioSource;
}

// An obstacle that patrols sideways across the track, from over the right lane to over the left and back,
// once every cycle time drawn between minTime and maxTime. It patrols whether or not the track moves.
class PatrollingObstacle final : public Obstacle {
    PLATFORM_COMPONENT(PatrollingObstacle)
public:
    // The patrol spans laneOffset times this: from the right lane to the left lane.
    static constexpr float k_LaneOffsetToFullWidth = 2.0f;

    float minTime = 2.0f;  // seconds of one full patrol cycle, at the shortest
    float maxTime = 5.0f;
    platform::Ref<platform::Animator> animator;                              // optional
    std::vector<std::shared_ptr<const platform::AudioClip>> patrollingSound;  // one loops while patrolling

    void Spawn(TrackSegment& segment, float t) override;
    // Stops the patrol and plays the fall.
    void Impacted() override;

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    static constexpr int32_t s_SpeedRatioHash = platform::NameHash("SpeedRatio");
    static constexpr int32_t s_DeadHash = platform::NameHash("Dead");

    // A world direction in the space the copy's local position is in.
    glm::vec3 ToParentSpace(const glm::vec3& direction) const;

    platform::Ref<TrackSegment> m_Segement;
    glm::vec3 m_OriginalPosition{0.0f};  // local position of the right end of the patrol
    float m_MaxSpeed = 0.0f;             // world units per second, sideways
    float m_CurrentPos = 0.0f;           // distance patrolled so far
    platform::Ref<platform::AudioSource> m_Audio;
    bool m_Moving = true;
};
