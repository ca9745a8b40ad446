/*
 * Takes position and rotation at t from the segment and places one copy there.
 */
#include "track/AllLaneObstacle.h"

#include "track/TrackSegment.h"

void AllLaneObstacle::Spawn(TrackSegment& segment, float t) {
    glm::vec3 position;
    glm::quat rotation;
    segment.GetPointAt(t, position, rotation);
    PlaceCopy(segment, position, rotation);
}
