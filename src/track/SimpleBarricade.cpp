/*
 * Copies its own object once or twice across the track at the segment's point t, moves each copy
 * sideways to its lane, then puts it under the segment's object root.
 */
#include "track/SimpleBarricade.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "track/TrackSegment.h"

void SimpleBarricade::Spawn(TrackSegment& segment, float t) {
    platform::Random& random = GetEngine().Random();
    int count = random.Range(k_MinObstacleCount, k_MaxObstacleCount + 1);
    int startLane = random.Range(k_LeftMostLaneIndex, k_RightMostLaneIndex + 1);

    glm::vec3 position;
    glm::quat rotation;
    segment.GetPointAt(t, position, rotation);
    float laneOffset = LaneOffset(segment);
    for (int i = 0; i < count; ++i) {
        int lane = startLane + i;
        // With start lane 1 and two copies, the second would be on lane 2 and goes to -1.
        if (lane > k_RightMostLaneIndex) lane = k_LeftMostLaneIndex;
        platform::SceneObject& copy = GetEngine().Copy(Owner(), position, rotation);
        platform::Transform& placed = copy.GetTransform();
        placed.SetPosition(placed.Position() + placed.Right() * (static_cast<float>(lane) * laneOffset));
        copy.SetParent(segment.objectRoot.Get(), true);
    }
}
