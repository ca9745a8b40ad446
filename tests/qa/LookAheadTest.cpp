/*
 * Checks the look-ahead's shortcuts against a slow reference that simulates every candidate plan
 * separately. Both get the same runner, body, hazards and number of frames, first for hand-made
 * layouts and then for random ones. Their plans and outcomes must agree exactly, so a change to
 * the candidates or their order in the look-ahead has to be made in the reference too.
 */
#include "platform/input/InputSystem.h"
#include "qa/LookAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using Hazard = TrackAhead::Hazard;
using Move = LookAhead::Move;

constexpr int k_Frames = 54;  // 1.8 s at 30 frames a second

int Frames(float seconds, float dt) { return static_cast<int>(std::lround(seconds / dt)); }

// The plan the look-ahead is to choose, found the long way: every plan simulated whole, on its own,
// in the order the look-ahead considers them.
LookAhead::Choice EveryPlanWhole(const LookAhead::Runner& runner, const LookAhead::Body& body, const std::vector<Hazard>& hazards) {
    // A fresh LookAhead for each plan, so nothing kept from one simulation can reach the next.
    auto simulate = [&](const LookAhead::Plan& plan) { return LookAhead().Simulate(runner, body, hazards, plan, k_Frames); };
    // Doing nothing is the plan to beat, and if it is already clear no move is tried.
    LookAhead::Choice best{LookAhead::Plan{}, simulate(LookAhead::Plan{})};
    if (LookAhead::Clear(best)) return best;
    auto consider = [&](const LookAhead::Plan& plan) {
        LookAhead::Choice choice{plan, simulate(plan)};
        // The best plan gives way only when Better says so, so the order of the loops can matter
        // between plans it does not separate.
        if (LookAhead::Better(choice, best)) best = choice;
    };
    std::vector<LookAhead::Plan> singles;
    for (Move move : LookAhead::k_Moves) {
        for (float at : LookAhead::k_FirstMoveAt) {
            LookAhead::Plan plan;
            plan.steps[0] = {move, LookAhead::k_SwipeLatency + Frames(at, runner.dt)};
            plan.count = 1;
            // Kept however badly it does alone, since a poor first move may still begin the best
            // pair.
            singles.push_back(plan);
            consider(plan);
        }
    }
    if (LookAhead::Clear(best)) return best;
    for (const LookAhead::Plan& single : singles) {
        for (Move move : LookAhead::k_Moves) {
            for (float after : LookAhead::k_SecondMoveAfter) {
                LookAhead::Plan plan = single;
                // The second swipe waits at least k_SwipeFrames after the first, even if the gap
                // rounds to less. The latency is already in the first step's frame and is not
                // added again.
                plan.steps[1] = {move, single.steps[0].frame + std::max(platform::InputSystem::k_SwipeFrames, Frames(after, runner.dt))};
                plan.count = 2;
                consider(plan);
            }
        }
    }
    return best;
}

// Makes a hazard 0.4 long and 0.8 wide, centred on the lane: from 8 in lane 1 it reaches from 8 to
// 8.4 and from 0.6 to 1.4 across.
Hazard Box(Hazard::Kind kind, float from, float lane, float bottom, float top, float approach = 0.0f) {
    Hazard hazard;
    hazard.kind = kind;
    hazard.from = from;
    hazard.to = from + 0.4f;
    hazard.left = lane - 0.4f;
    hazard.right = lane + 0.4f;
    hazard.bottom = bottom;
    hazard.top = top;
    hazard.approach = approach;
    return hazard;
}

void ExpectSameChoice(const LookAhead::Choice& shared, const LookAhead::Choice& whole, const std::string& what) {
    // Must hold before the steps are compared by index; a failure leaves this helper only, and the
    // remaining cases still run.
    ASSERT_EQ(shared.plan.count, whole.plan.count) << what;
    for (int i = 0; i < whole.plan.count; ++i) {
        EXPECT_EQ(shared.plan.steps[static_cast<size_t>(i)].move, whole.plan.steps[static_cast<size_t>(i)].move) << what;
        EXPECT_EQ(shared.plan.steps[static_cast<size_t>(i)].frame, whole.plan.steps[static_cast<size_t>(i)].frame) << what;
    }
    EXPECT_EQ(shared.outcome.safe, whole.outcome.safe) << what;
    EXPECT_EQ(shared.outcome.firstHit, whole.outcome.firstHit) << what;
    // Compared without tolerance: sharing frames must not change even the last bit of a float.
    EXPECT_EQ(shared.outcome.clearance, whole.outcome.clearance) << what;
    EXPECT_EQ(shared.outcome.room, whole.outcome.room) << what;
}

// The look-ahead shares the frames plans have in common and stops early on plans that can't win; it
// must choose exactly the plan, with exactly the outcome, that simulating every plan whole chooses.
TEST(LookAheadTest, SharingFramesChoosesWhatSimulatingEveryPlanWholeChooses) {
    LookAhead::Runner runner;
    LookAhead::Body middle;
    middle.speed = 10.0f;
    LookAhead::Body edge = middle;
    edge.lane = 0;
    edge.x = -1.0f;
    LookAhead::Body jumping = middle;
    jumping.jumping = true;
    jumping.jumpStart = -0.5f;
    jumping.y = 0.8f;
    struct Case {
        const char* what;
        LookAhead::Body body;
        std::vector<Hazard> hazards;
    };
    std::vector<Case> cases = {
        {"nothing ahead", middle, {}},
        {"a barricade in the lane", middle, {Box(Hazard::Kind::Barricade, 8.0f, 0.0f, 0.0f, 1.0f)}},
        {"a bar to slide under", middle, {Box(Hazard::Kind::LaneWide, 9.0f, 0.0f, 0.8f, 2.0f)}},
        {"a hurdle to jump", middle, {Box(Hazard::Kind::LaneWide, 7.0f, 0.0f, 0.0f, 0.5f)}},
        {"a barricade at the edge lane", edge, {Box(Hazard::Kind::Barricade, 6.0f, -1.0f, 0.0f, 1.0f)}},
        {"two lanes blocked, then the third", middle,
         {Box(Hazard::Kind::Barricade, 6.0f, 0.0f, 0.0f, 1.0f), Box(Hazard::Kind::Barricade, 6.0f, 1.0f, 0.0f, 1.0f),
          Box(Hazard::Kind::Barricade, 12.0f, -1.0f, 0.0f, 1.0f)}},
        {"a missile flying in", middle, {Box(Hazard::Kind::Missile, 20.0f, 0.0f, 0.0f, 1.0f, 5.0f)}},
        {"in a jump, a bar ahead", jumping, {Box(Hazard::Kind::LaneWide, 5.0f, 0.0f, 0.8f, 2.0f)}},
        {"hit at once", middle, {Box(Hazard::Kind::LaneWide, 0.4f, 0.0f, 0.0f, 3.0f)}},
    };
    // And layouts of one to eight boxes drawn at random, in the three lanes, on the ground or up high.
    std::mt19937 random(21);
    // The fixed seed repeats the layouts within one build, but the standard leaves the
    // distributions' algorithms, and the order in which the arguments of Box below are drawn, to
    // the implementation.
    std::uniform_real_distribution<float> ahead(1.0f, 28.0f);
    std::uniform_int_distribution<int> lane(-1, 1);
    std::uniform_int_distribution<int> count(1, 8);
    std::uniform_int_distribution<int> shape(0, 3);
    for (int i = 0; i < 150; ++i) {
        // Every third layout starts in the edge lane, 50 of the 150.
        Case drawn{"drawn at random", i % 3 == 0 ? edge : middle, {}};
        for (int j = count(random); j > 0; --j) {
            // Shape 0 is a box from the ground to 1.0, 1 a raised one from 0.8 to 2.0, 2 a low one
            // up to 0.5, and 3 a missile up to 1.0 with an approach of 5.
            int kind = shape(random);
            float bottom = kind == 1 ? 0.8f : 0.0f;
            float top = kind == 1 ? 2.0f : kind == 2 ? 0.5f : 1.0f;
            drawn.hazards.push_back(Box(kind == 3 ? Hazard::Kind::Missile : Hazard::Kind::Barricade, ahead(random),
                                        static_cast<float>(lane(random)), bottom, top, kind == 3 ? 5.0f : 0.0f));
        }
        cases.push_back(drawn);
    }
    LookAhead lookAhead;  // one for all, as the autopilot keeps it: what it keeps does not carry over
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        ExpectSameChoice(lookAhead.Best(runner, c.body, c.hazards, k_Frames), EveryPlanWhole(runner, c.body, c.hazards),
                         std::string(c.what) + " (case " + std::to_string(i) + ")");
    }
}

} // namespace
