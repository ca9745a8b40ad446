#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace platform {
class AudioClip;
class SceneObject;
}
class TrackSegment;

// Base of the obstacle kinds. A segment lists obstacle templates; spawning calls Spawn on a template,
// which places copies of the template's own object on the segment. The character collider calls
// Impacted on the copy it runs into.
class Obstacle : public platform::Component {
public:
    std::shared_ptr<const platform::AudioClip> impactedSound;  // optional

    // Places copies of this template's object at fraction t of the segment's path.
    virtual void Spawn(TrackSegment& segment, float t) = 0;
    // The hit reaction: the object's simple animation (or a child's), then the impacted sound.
    virtual void Impacted();

protected:
    // A copy of this template's object at (position, rotation), under the segment's objectRoot with its
    // world placement kept: it moves and dies with the segment and is not mirrored with it.
    platform::SceneObject& PlaceCopy(TrackSegment& segment, const glm::vec3& position, const glm::quat& rotation);
    // The distance between lane centres of the segment's track manager.
    static float LaneOffset(const TrackSegment& segment);
};
