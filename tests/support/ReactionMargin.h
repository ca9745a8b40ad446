#pragma once

#include <string>
#include <vector>

namespace testing_support {

// How the runner gets past obstacles: the track's speeds and lanes, the distances a jump and a slide
// cover, the jump's height and the character's box. A jump's and a slide's length grow with the speed.
struct RunnerMoves {
    float minSpeed = 5.0f;
    float maxSpeed = 10.0f;
    float laneOffset = 1.0f;
    float laneChangeSpeed = 10.0f;  // world units per second sideways
    float jumpLength = 2.0f;        // at minimum speed
    float jumpHeight = 1.2f;
    float slideLength = 2.0f;
    float bodyHeight = 1.2f;        // standing; a slide halves it
    float bodyHalfDepth = 0.3f;     // along the track
    float bodyHalfWidth = 0.3f;     // across it
    float missileSpeed = 5.0f;      // world units per second, toward the runner

    float JumpLength(float speed) const;
    float SlideLength(float speed) const;
};

// What one obstacle asks of the runner: where along the track the runner's box and the obstacle's box
// overlap (measured at the runner's root), how high the obstacle's box reaches, and the lanes it blocks.
struct Demand {
    float from = 0.0f;
    float to = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    unsigned lanes = 0b111;  // bit 0 the left lane, bit 2 the right
};

// An obstacle's box as a segment holds it: along the track from the segment's entry, its heights, the
// lanes it blocks, and whether it flies at the runner (setting off once the runner is on the segment
// before its own). `name` says what it is in a fault.
struct ObstacleBox {
    float from = 0.0f;
    float to = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    unsigned lanes = 0b111;
    bool flies = false;
    std::string name;
};

// One segment of track with what stands on it, as spawned (or as its template may be drawn).
struct SegmentObstacles {
    std::string name;
    float length = 0.0f;
    std::vector<ObstacleBox> obstacles;
};

// Where a runner can be after some stretch of track, relative to a point on it: from where its next
// jump and its next slide may begin, its lane, and from where it may leave that lane.
struct RunnerState {
    float jumpFrom;
    float slideFrom;
    int lane;
    float laneFrom;
};

// The ways past a run of obstacles for a person who needs `margin` seconds of slack at every move: each
// jump, slide or lane change can be made anywhere in a window that long and still get the runner past,
// however late in its window the move before was made. The track is taken at one speed throughout.
class ReactionMargin {
public:
    ReactionMargin(const RunnerMoves& moves, float speed, float margin);

    // A runner with nothing behind it, in any lane.
    static std::vector<RunnerState> Fresh();
    // The states after passing `demand` from any of `states`; empty when there is no way past.
    std::vector<RunnerState> Pass(const std::vector<RunnerState>& states, const Demand& demand) const;
    // Where the runner meets `box` on a segment that follows one `before` long: a flying one comes on
    // while the runner does.
    Demand Meet(const ObstacleBox& box, float before) const;
    // The states after a whole segment that follows one `before` long, measured from its exit; boxes at
    // the same place are one demand (two barricades side by side). Empty when there is no way past, with
    // the obstacle at fault in `fault`.
    std::vector<RunnerState> PassSegment(const std::vector<RunnerState>& states, const SegmentObstacles& segment,
                                         float before, std::string& fault) const;
    // The longest margin (up to `most`, to a thousandth of a second) every move along `stretch` leaves
    // at this speed, and the segment and obstacle where a longer one fails.
    static float LongestMargin(const RunnerMoves& moves, float speed, const std::vector<SegmentObstacles>& stretch,
                               float most, std::string& tightest);
    // The same states measured from `distance` further along, rounded up to a grid of 0.1 units (later,
    // so no easier), with those no better than another dropped.
    static std::vector<RunnerState> Shift(std::vector<RunnerState> states, float distance);

private:
    void Jump(const RunnerState& state, const Demand& demand, std::vector<RunnerState>& out) const;
    void Slide(const RunnerState& state, const Demand& demand, std::vector<RunnerState>& out) const;
    void ChangeLane(const RunnerState& state, const Demand& demand, std::vector<RunnerState>& out) const;

    RunnerMoves m_Moves;
    float m_Speed;
    float m_Slack;  // the margin as track distance
};

} // namespace testing_support
