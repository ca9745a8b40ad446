#pragma once

#include <cstddef>
#include <vector>

namespace platform {
class SceneObject;
}
class TrackManager;
class TrackSegment;

// What lies on the track ahead of the character, measured as the track runs: distances along its
// centre line, offsets to the right of it, heights above the ground. A bot reads it to see which lanes
// are blocked, by what, and where; a check of the track reads each segment as it is spawned.
class TrackAhead {
public:
    struct Hazard {
        enum class Kind { Barricade, LaneWide, Patrolling, Missile };
        Kind kind = Kind::Barricade;
        float from = 0.0f;    // where its box begins (negative: behind)
        float to = 0.0f;      // where it ends
        float left = 0.0f;    // the box's sides, right of the centre line; a patrol spans every lane
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        float approach = 0.0f;  // units per second it comes on by itself (a flying missile)
        float setsOffIn = 0.0f; // a missile still waiting: the distance the character runs before it flies
        const platform::SceneObject* object = nullptr;  // the obstacle; until the frame ends
    };
    struct Pickup {
        float at = 0.0f;
        float offset = 0.0f;
        bool powerup = false;  // a power-up or premium rather than a coin
    };

    // The obstacles that can still hit (not yet run into) and the pickups, from a little behind the
    // character to `range` units ahead (the pickups to `pickupRange`, when that is nearer), measured
    // from the character.
    static TrackAhead Read(const TrackManager& track, float range, float pickupRange = -1.0f);
    // What lies on one segment, measured from its entry; `laneSpan` is how far a patrol reaches aside;
    // without `pickups`, the obstacles only.
    static TrackAhead OnSegment(const TrackSegment& segment, float laneSpan, bool pickups = true);

    std::vector<Hazard> hazards;
    std::vector<Pickup> pickups;
};
