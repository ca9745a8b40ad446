#pragma once

#include "track/TrackAhead.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

// The autopilot's look-ahead: the character as the track and the controller move it, frame by frame,
// through the plans of at most two swipes that can begin now or a little later, against the hazards
// ahead; the best plan is the one that passes them with the most room.
class LookAhead {
public:
    enum class Move { Left, Right, Jump, Slide };
    static constexpr std::array<Move, 4> k_Moves{Move::Left, Move::Right, Move::Jump, Move::Slide};
    // A swipe acts on the second frame after it is queued (down, then the first move).
    static constexpr int k_SwipeLatency = 2;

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
    static Outcome Simulate(const Runner& runner, Body body, const std::vector<TrackAhead::Hazard>& hazards, const Plan& plan,
                            int frames);
    // Safe, and with as much room as any plan needs.
    static bool Clear(const Choice& choice);

private:
    std::vector<Plan> m_Singles;  // scratch, kept from frame to frame
};
