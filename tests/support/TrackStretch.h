#pragma once

#include "platform/core/Ref.h"
#include "support/ReactionMargin.h"

#include <vector>

class TrackManager;
class TrackSegment;

namespace testing_support {

// The segments a run spawns, in order, each read as it appears at the far end of the track (before
// anything on it has moved), with its obstacles in the measure the reaction-margin model takes.
class TrackStretch {
public:
    explicit TrackStretch(const RunnerMoves& moves) : m_Moves(moves) {}
    // The moves of the runner of `track`: its speeds and lanes, its controller's jump and slide, its box.
    static RunnerMoves MovesOf(const TrackManager& track);

    // Reads the segments spawned since the last call.
    void Follow(const TrackManager& track);
    const std::vector<SegmentObstacles>& Segments() const { return m_Segments; }

private:
    RunnerMoves m_Moves;
    std::vector<SegmentObstacles> m_Segments;
    platform::Ref<TrackSegment> m_Last;
};

} // namespace testing_support
