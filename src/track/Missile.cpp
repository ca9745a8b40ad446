/*
 * Places a missile copy in a random lane and later sends it flying along its own forward axis.
 * Spawn runs on the template but records the segment on the copy, and OnFrame does nothing for a
 * missile without a segment. From there the track's segment list decides when SetOff starts the
 * flight, after which m_IsMoving stays set.
 */
#include "track/Missile.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <nlohmann/json.hpp>

void Missile::Spawn(TrackSegment& segment, float t) {
    // The upper bound is exclusive, hence the + 1: the draw gives -1, 0 or 1.
    int lane = GetEngine().Random().Range(k_LeftMostLaneIndex, k_RightMostLaneIndex + 1);
    glm::vec3 position;
    glm::quat rotation;
    segment.GetPointAt(t, position, rotation);
    platform::SceneObject& copy = PlaceCopy(segment, position, rotation);
    platform::Transform& placed = copy.GetTransform();
    // Must come before the turn below, which would flip Right() and mirror the lanes: with a lane
    // offset of 1.5, lane -1 lands 1.5 units to the left of the path.
    placed.SetPosition(placed.Position() + placed.Right() * (static_cast<float>(lane) * LaneOffset(segment)));
    // Facing the character.
    placed.SetForward(-placed.Forward());
    copy.GetComponent<Missile>()->m_OwnSegement = segment;
}

void Missile::OnWake() { m_Audio = Owner().GetComponent<platform::AudioSource>(); }

void Missile::OnFrame() {
    TrackSegment* own = m_OwnSegement.Get();
    TrackManager* manager = own ? own->manager.Get() : nullptr;
    if (!manager || !manager->isMoving()) return;
    if (m_IsMoving) {
        platform::Transform& placed = GetTransform();
        placed.SetPosition(placed.Position() + placed.Forward() * (k_Speed * DeltaTime()));
        return;
    }
    // Once the character is on the segment just before this one.
    TrackManager* track = TrackManager::instance();
    if (track && track->segments().size() > 1 && track->segments()[1].Get() == own) SetOff();
}

void Missile::SetOff() {
    if (platform::Animator* animation = animator.Get()) animation->SetTrigger(s_RunHash);
    if (platform::AudioSource* audio = m_Audio.Get(); audio && !movingSound.empty()) {
        platform::Random& random = GetEngine().Random();
        audio->SetClip(movingSound[static_cast<size_t>(random.Range(0, static_cast<int32_t>(movingSound.size())))]);
        audio->Play();
        audio->SetLoop(true);
    }
    m_IsMoving = true;
}

void Missile::Impacted() {
    // The base swaps the flight loop for the impact sound, if there is one, on the same audio
    // source; m_IsMoving is left alone.
    Obstacle::Impacted();
    if (platform::Animator* animation = animator.Get()) animation->SetTrigger(s_DeathHash);
}

void Missile::VisitRefs(platform::RefVisitor& visit) {
    visit(animator);
    visit(m_OwnSegement);
    visit(m_Audio);
}

void Missile::Describe(nlohmann::ordered_json& out) const { out["moving"] = m_IsMoving; }
