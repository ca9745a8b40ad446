/*
 * Swings an obstacle sideways between the outer lanes. Spawn places a copy on the segment's path
 * and gives it its segment; OnStart then moves it one lane to the right, keeps that as the
 * starting point and derives the speed from a random cycle time. OnFrame works out the position
 * from that starting point and the distance covered so far, not from the previous position.
 * Impacted clears m_Moving, which leaves the obstacle where it was hit.
 */
#include "track/PatrollingObstacle.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/Json.h"
#include "track/TrackSegment.h"

#include <nlohmann/json.hpp>

#include <cmath>

void PatrollingObstacle::Spawn(TrackSegment& segment, float t) {
    glm::vec3 position;
    glm::quat rotation;
    segment.GetPointAt(t, position, rotation);
    platform::SceneObject& copy = PlaceCopy(segment, position, rotation);
    copy.GetComponent<PatrollingObstacle>()->m_Segement = segment;
}

glm::vec3 PatrollingObstacle::ToParentSpace(const glm::vec3& direction) const {
    const platform::Transform* parent = GetTransform().Parent();
    // With w = 0 the parent's translation drops out, leaving its rotation and scale.
    return parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(direction, 0.0f)) : direction;
}

void PatrollingObstacle::OnStart() {
    platform::Random& random = GetEngine().Random();
    m_Audio = Owner().GetComponent<platform::AudioSource>();
    if (platform::AudioSource* audio = m_Audio.Get(); audio && !patrollingSound.empty()) {
        audio->SetLoop(true);
        audio->SetClip(patrollingSound[static_cast<size_t>(random.Range(0, static_cast<int32_t>(patrollingSound.size())))]);
        audio->Play();
    }

    float laneOffset = m_Segement ? LaneOffset(*m_Segement) : 1.0f;
    // The right direction is the copy's in the world; the local position lives in its parent's space.
    platform::Transform& placed = GetTransform();
    m_OriginalPosition = placed.LocalPosition() + ToParentSpace(placed.Right() * laneOffset);
    placed.SetLocalPosition(m_OriginalPosition);

    // Must be above zero, as both the speed and the animation ratio below are divided by it.
    float cycle = random.Range(minTime, maxTime);
    // Across the full width and back in one cycle.
    m_MaxSpeed = laneOffset * k_LaneOffsetToFullWidth * 2.0f / cycle;

    // A 2-second clip in a 4-second cycle gives 0.5.
    if (platform::Animator* animation = animator.Get()) animation->SetFloat(s_SpeedRatioHash, animation->CurrentClipLength() / cycle);
}

void PatrollingObstacle::OnFrame() {
    if (!m_Moving) return;
    m_CurrentPos += DeltaTime() * m_MaxSpeed;
    float laneOffset = m_Segement ? LaneOffset(*m_Segement) : 1.0f;
    // A triangle wave: 0 over the right lane, the full width over the left, 0 again after a cycle.
    float width = laneOffset * k_LaneOffsetToFullWidth;
    // With a lane offset of 1 the width is 2: a distance of 1 gives 2 - |1 - 2| = 1, the middle on
    // the way out, and 3 gives 2 - |3 - 2| = 1, the middle on the way back.
    float across = width - std::abs(std::fmod(m_CurrentPos, 2.0f * width) - width);
    platform::Transform& placed = GetTransform();
    placed.SetLocalPosition(m_OriginalPosition - ToParentSpace(placed.Right() * across));
}

void PatrollingObstacle::Impacted() {
    m_Moving = false;
    Obstacle::Impacted();
    if (platform::Animator* animation = animator.Get()) animation->SetTrigger(s_DeadHash);
}

void PatrollingObstacle::VisitRefs(platform::RefVisitor& visit) {
    visit(animator);
    visit(m_Segement);
    visit(m_Audio);
}

void PatrollingObstacle::Describe(nlohmann::ordered_json& out) const {
    out["moving"] = m_Moving;
    out["speed"] = platform::Json::Float(m_MaxSpeed);
    out["patrolled"] = platform::Json::Float(m_CurrentPos);
}
