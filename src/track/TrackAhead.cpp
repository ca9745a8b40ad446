/*
 * Turns obstacles and pickups into distances along a centre line and offsets to its right.
 * OnSegment builds the line from a segment's path points, projects obstacle boxes and pickup
 * positions onto it, and measures them from the segment's entry. Read projects the character onto
 * the first segment in the same way, then walks the segments in order and adds up their lengths to
 * turn those results into distances from the character. Nothing is kept between calls, so each one
 * reads the scene as it stands.
 */
#include "track/TrackAhead.h"

#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "track/AllLaneObstacle.h"
#include "track/Coin.h"
#include "track/Missile.h"
#include "track/PatrollingObstacle.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// What lies behind the character and still matters: a box it is passing.
constexpr float k_Behind = 2.0f;

// A segment's centre line: its path's points with the distance run to each.
class CentreLine {
public:
    explicit CentreLine(const TrackSegment& segment) {
        const platform::SceneObject* path = segment.pathParent.Get();
        for (size_t i = 0; path && i < path->ChildCount(); ++i) {
            glm::vec3 point = path->Child(i).GetTransform().Position();
            if (!m_Points.empty() && glm::distance(point, m_Points.back()) < 1e-4f) continue;
            // Pushed before the point itself, while back() is still the previous point: points at
            // z 0, 3 and 7 give runs of 0, 3 and 7.
            m_Run.push_back(m_Points.empty() ? 0.0f : m_Run.back() + glm::distance(point, m_Points.back()));
            m_Points.push_back(point);
        }
    }

    // The distance along the line and the offset to its right of the nearest point of the line; the
    // distance from the line (across it, on the ground) in `away`.
    bool Project(const glm::vec3& world, float& along, float& offset, float& away) const {
        away = std::numeric_limits<float>::max();
        for (size_t i = 1; i < m_Points.size(); ++i) {
            glm::vec3 a = m_Points[i - 1];
            glm::vec3 piece = m_Points[i] - a;
            piece.y = 0.0f;
            float length = glm::length(piece);
            if (length < 1e-5f) continue;
            glm::vec3 direction = piece / length;
            glm::vec3 flat = world - a;
            flat.y = 0.0f;
            // Clamped to the piece, so a position before the line's start or past its end counts
            // as lying at that end.
            float s = std::clamp(glm::dot(flat, direction), 0.0f, length);
            float distance = glm::length(flat - direction * s);
            if (distance < away) {
                away = distance;
                along = m_Run[i - 1] + s;
                // Up cross direction points right: on a piece running along +z, a position at x =
                // 1 gives +1 and one at x = -1 gives -1.
                offset = glm::dot(flat, glm::cross(platform::Axes::Up, direction));
            }
        }
        // False when the line has no piece with a length on the ground, as with fewer than two
        // points; `along` and `offset` are then left as the caller set them.
        return away < std::numeric_limits<float>::max();
    }

private:
    std::vector<glm::vec3> m_Points;
    std::vector<float> m_Run;
};

TrackAhead::Hazard::Kind KindOf(const platform::SceneObject& object) {
    if (object.GetComponent<Missile>()) return TrackAhead::Hazard::Kind::Missile;
    if (object.GetComponent<PatrollingObstacle>()) return TrackAhead::Hazard::Kind::Patrolling;
    if (object.GetComponent<AllLaneObstacle>()) return TrackAhead::Hazard::Kind::LaneWide;
    return TrackAhead::Hazard::Kind::Barricade;
}

// Fills `hazard` and returns true only for an active obstacle whose box is still on. On false the
// hazard is to be dropped.
bool ReadObstacle(const CentreLine& line, const platform::SceneObject& object, float laneSpan, TrackAhead::Hazard& hazard) {
    if (!object.IsActiveInHierarchy() || !object.GetComponent<Obstacle>()) return false;
    const platform::BoxCollider* box = object.GetComponent<platform::BoxCollider>();
    // Run into already: its box is off, it can't hit again.
    if (!box || !box->IsEnabled()) return false;
    const platform::Transform& placed = object.GetTransform();
    glm::vec3 centre = placed.TransformPoint(box->Center());
    float along = 0.0f;
    float offset = 0.0f;
    float away = 0.0f;
    if (!line.Project(centre, along, offset, away)) return false;
    // The box's x counts as across the track and its z as along it. The scale is taken without its
    // sign, since a mirrored parent can make it negative, which would swap left and right.
    glm::vec3 half = box->Size() * glm::abs(placed.LossyScale()) * 0.5f;
    hazard.kind = KindOf(object);
    hazard.object = &object;
    hazard.from = along - half.z;
    hazard.to = along + half.z;
    hazard.bottom = centre.y - half.y;
    hazard.top = centre.y + half.y;
    hazard.left = offset - half.x;
    hazard.right = offset + half.x;
    // A patrol's box shows only where it is now, so its sides are replaced by the whole width it
    // can reach.
    if (hazard.kind == TrackAhead::Hazard::Kind::Patrolling) {
        hazard.left = -laneSpan;
        hazard.right = laneSpan;
    }
    // A missile that isn't moving keeps an approach of 0, by which Read tells that it is still
    // waiting.
    if (const Missile* missile = object.GetComponent<Missile>(); missile && missile->isMoving()) hazard.approach = Missile::k_Speed;
    return true;
}

// Looks at direct children only, which is why OnSegment calls it once for the coin holder and once
// for the segment's own object.
void ReadPickups(const CentreLine& line, const platform::SceneObject& holder, TrackAhead& into) {
    for (size_t i = 0; i < holder.ChildCount(); ++i) {
        const platform::SceneObject& object = holder.Child(i);
        if (!object.IsActiveInHierarchy()) continue;
        const Coin* coin = object.GetComponent<Coin>();
        bool powerup = object.GetComponent<Consumable>() != nullptr || (coin && coin->isPremium);
        if (!coin && !powerup) continue;
        TrackAhead::Pickup pickup;
        float away = 0.0f;
        if (!line.Project(object.GetTransform().Position(), pickup.at, pickup.offset, away)) continue;
        pickup.powerup = powerup;
        into.pickups.push_back(pickup);
    }
}

} // namespace

TrackAhead TrackAhead::OnSegment(const TrackSegment& segment, float laneSpan, bool pickups) {
    TrackAhead on;
    CentreLine line(segment);
    if (const platform::SceneObject* root = segment.objectRoot.Get()) {
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            Hazard hazard;
            if (ReadObstacle(line, root->Child(i), laneSpan, hazard)) on.hazards.push_back(hazard);
        }
    }
    if (!pickups) return on;
    if (const platform::SceneObject* coins = segment.collectibleTransform.Get()) ReadPickups(line, *coins, on);
    // Power-ups and premium lie on the segment itself.
    ReadPickups(line, segment.Owner(), on);
    return on;
}

TrackAhead TrackAhead::Read(const TrackManager& track, float range, float pickupRange) {
    // A negative range, the default, means the same reach as for the obstacles; a longer one is
    // cut to it.
    if (pickupRange < 0.0f || pickupRange > range) pickupRange = range;
    TrackAhead ahead;
    const CharacterInputController* controller = track.characterController.Get();
    const auto& segments = track.segments();
    if (!controller || segments.empty() || !segments.front()) return ahead;
    // Where the character is on the segment under it.
    float here = 0.0f;
    float offset = 0.0f;
    float away = 0.0f;
    // Without a position on the first segment nothing can be measured from the character, so the
    // result stays empty.
    if (!CentreLine(*segments.front()).Project(controller->GetTransform().Position(), here, offset, away)) return ahead;
    // With the character 12 units into a segment 30 long, the starts run -12, 18, 48 and so on.
    float start = -here;  // the current segment's entry, from the character
    float previousStart = start;
    for (const auto& entry : segments) {
        const TrackSegment* segment = entry.Get();
        // A lost segment ends the walk too: its length is needed to place the ones after it.
        if (!segment || start > range) break;
        // A segment that begins beyond the pickup range is read for obstacles only.
        TrackAhead on = OnSegment(*segment, track.laneOffset * 2.0f, start <= pickupRange);
        for (Hazard hazard : on.hazards) {
            hazard.from += start;
            hazard.to += start;
            // Tested by the far end behind and the near end ahead, so a box that straddles either
            // limit is kept.
            if (hazard.to < -k_Behind || hazard.from > range) continue;
            // A waiting missile sets off once the character is on the segment before its own.
            if (hazard.kind == Hazard::Kind::Missile && hazard.approach == 0.0f) hazard.setsOffIn = std::max(0.0f, previousStart);
            ahead.hazards.push_back(hazard);
        }
        for (Pickup pickup : on.pickups) {
            pickup.at += start;
            if (pickup.at >= -k_Behind && pickup.at <= pickupRange) ahead.pickups.push_back(pickup);
        }
        // Kept one segment behind `start` for the missiles: with starts of -12, 18 and 48, one
        // waiting on the third segment sets off in 18 units, and one on the first or second in 0.
        previousStart = start;
        start += segment->worldLength();
    }
    return ahead;
}
