#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace platform {
class SceneObject;
}
class Obstacle;
class TrackManager;

// One piece of track: its path (the children of pathParent, entry first, exit last) and the holders of
// what is placed on it. Positions along the path are fractions spread evenly over its pieces, not over
// its length.
class TrackSegment final : public platform::Component {
    PLATFORM_COMPONENT(TrackSegment)
public:
    platform::Ref<platform::SceneObject> pathParent;           // set in the template
    platform::Ref<TrackManager> manager;                       // the track manager that spawned the copy
    platform::Ref<platform::SceneObject> objectRoot;           // created when enabled
    platform::Ref<platform::SceneObject> collectibleTransform; // under objectRoot, created when enabled
    std::vector<platform::Ref<Obstacle>> possibleObstacles;    // templates; may be empty
    std::vector<float> obstaclePositions;                      // path fractions, one obstacle each

    // World units.
    float worldLength() const { return m_WorldLength; }

    void UpdateWorldLength();
    // World placement at fraction t of the path, clamped to [0, 1].
    void GetPointAt(float t, glm::vec3& position, glm::quat& rotation);
    // World placement at distance wt (world units) from the entry point.
    void GetPointAtInWorldUnit(float wt, glm::vec3& position, glm::quat& rotation);
    // Returns the coins on the segment to the coin pool and destroys the segment.
    void Cleanup();

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;

private:
    float m_WorldLength = 0.0f;
};
