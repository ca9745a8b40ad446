#pragma once

#include "track/TrackAhead.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// The autopilot's look-ahead: the character as the track and the controller move it, frame by frame,
// through the plans of at most two swipes that can begin now or a little later, against the hazards
// ahead; the best plan is the one that passes them with the most room. Plans that share their first
// frames share them here: each frame of the character's way is worked out once, and a hazard only
// while the character is near it.
class LookAhead {
public:
    enum class Move { Left, Right, Jump, Slide };
    static constexpr std::array<Move, 4> k_Moves{Move::Left, Move::Right, Move::Jump, Move::Slide};
    // A swipe acts on the second frame after it is queued (down, then the first move).
    static constexpr int k_SwipeLatency = 2;
    // When the first move of a plan may begin, and the second after it, in seconds.
    static constexpr std::array<float, 9> k_FirstMoveAt{0.0f, 0.067f, 0.133f, 0.2f, 0.3f, 0.4f, 0.533f, 0.7f, 0.9f};
    static constexpr std::array<float, 6> k_SecondMoveAfter{0.133f, 0.2f, 0.3f, 0.433f, 0.6f, 0.8f};
    // Whole frames of `dt` nearest to `seconds`.
    static int Frames(float seconds, float dt) { return static_cast<int>(std::lround(seconds / dt)); }

    struct Step {
        Move move;
        int frame;  // the look-ahead frame it acts in
    };
    struct Plan {
        std::array<Step, 2> steps{};
        int count = 0;
        int FirstFrame() const { return count > 0 ? steps[0].frame : std::numeric_limits<int>::max(); }
    };

    // What stays the same over the look-ahead: the run's tunables and the character's box.
    struct Runner {
        float dt = 1.0f / 30.0f;
        float minSpeed = 5.0f;
        float maxSpeed = 10.0f;
        float acceleration = 0.2f;
        float laneOffset = 1.0f;
        float laneChangeSpeed = 10.0f;
        float jumpLength = 2.0f;
        float jumpHeight = 1.2f;
        float slideLength = 2.0f;
        float halfWidth = 0.3f;
        float halfDepth = 0.3f;
        float height = 1.2f;  // standing; a slide halves it
        float bottom = 0.0f;  // the box's bottom above the collider's origin

        float MoveLength(float length, float speed) const;
    };

    // The character as the controller moves it, measured from where it is now along the track.
    struct Body {
        float x = 0.0f;  // the collider's offset: lane and height
        float y = 0.0f;
        int lane = 1;
        float d = 0.0f;  // distance run since now
        float speed = 0.0f;
        bool jumping = false;
        float jumpStart = 0.0f;
        bool sliding = false;
        float slideStart = 0.0f;
    };

    struct Outcome {
        bool safe = true;
        float clearance = std::numeric_limits<float>::max();  // the least gap to anything it passed
        float room = 0.0f;  // the gaps added up over the frames: more where a move is better placed
        int firstHit = std::numeric_limits<int>::max();
    };

    struct Choice {
        Plan plan;
        Outcome outcome;
    };

    // The best plan of at most two moves over `frames` frames; two only when one is not enough.
    Choice Best(const Runner& runner, const Body& body, const std::vector<TrackAhead::Hazard>& hazards, int frames);
    // One plan over `frames` frames.
    Outcome Simulate(const Runner& runner, const Body& body, const std::vector<TrackAhead::Hazard>& hazards, const Plan& plan,
                     int frames);
    // Safe, and with as much room as any plan needs.
    static bool Clear(const Choice& choice);
    // Whether `a` is the better of two plans: safe over hit, then the larger closest gap (up to what is
    // enough), the more room along the way, fewer moves, the earlier move.
    static bool Better(const Choice& a, const Choice& b);

private:
    // A hazard, and the stretch of the character's run in which it can count (all of it for one that flies).
    struct Near {
        const TrackAhead::Hazard* hazard;
        float fromRun;
        float toRun;
        bool flies;  // a missile: where it is depends on the time
    };
    // The character after some frames, and how its way has gone so far.
    struct Point {
        Body body;
        Outcome outcome;
    };

    void Prepare(const Runner& runner, const std::vector<TrackAhead::Hazard>& hazards);
    // One frame more of `point` (the frame numbered `frame`), with `move` or none.
    void Advance(const Runner& runner, Point& point, int frame, const Move* move) const;
    // Goes on from way.back() (the character after `from` frames) without moving, to `frames` frames or
    // to the first hit.
    void Follow(const Runner& runner, std::vector<Point>& way, int from, int frames) const;
    // The outcome of going on from `point` (after `from` frames) without moving; it stops early once it
    // is closer to something than `enough` (it can't be the better plan then).
    Outcome Finish(const Runner& runner, Point point, int from, int frames, float enough) const;
    // The outcome of `way` (way[0] being the character after `start` frames) with `move` made at `frame`.
    Outcome Moved(const Runner& runner, const std::vector<Point>& way, int start, LookAhead::Move move, int frame, int frames,
                 float enough) const;
    // The straight way with `move` made at `frame`, from the frame before it on (into[0] is the
    // character after frame - 1 frames), into `into`; empty when the move comes after the straight
    // way's end.
    void Turn(const Runner& runner, LookAhead::Move move, int frame, int frames, std::vector<Point>& into) const;

    // The outcome of the straight way with `move` at `frame`, worked out once a look-ahead.
    Outcome FromStraight(const Runner& runner, LookAhead::Move move, int frame, int frames, float enough);
    // The same character, gone the same way so far.
    static bool Same(const Point& a, const Point& b);

    struct Known {
        Outcome outcome;
        bool worked = false;
        bool whole = false;  // not stopped early
    };
    // Scratch, kept from frame to frame so that a look-ahead allocates nothing once warm.
    std::vector<Near> m_Hazards;
    std::vector<Point> m_Straight;
    std::vector<std::vector<Point>> m_Ways;  // of each plan of one move
    std::vector<Known> m_FromStraight;      // by move and frame
    std::vector<Plan> m_Singles;
};
