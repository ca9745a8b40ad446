#include "qa/LookAhead.h"

#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Move = LookAhead::Move;
using Hazard = TrackAhead::Hazard;

// A gap wider than this is as good as any: it does not move away from what it already clears by this.
constexpr float k_EnoughClearance = 0.22f;
// Less than this counts as a hit: the physics gives its boxes a thin margin and sees the track turn.
constexpr float k_SafetyGap = 0.04f;
// What lies closer than this along the track counts: passing a box by little along it is as close a
// call as passing over it by little.
constexpr float k_AlongWindow = 0.5f;
// When the first move of a plan may begin, and the second after it, in seconds.
constexpr std::array<float, 9> k_FirstMoveAt{0.0f, 0.067f, 0.133f, 0.2f, 0.3f, 0.4f, 0.533f, 0.7f, 0.9f};
constexpr std::array<float, 6> k_SecondMoveAfter{0.133f, 0.2f, 0.3f, 0.433f, 0.6f, 0.8f};

int Frames(float seconds, float dt) { return static_cast<int>(std::lround(seconds / dt)); }

// One frame as the track and the controller make it: the track moves on and speeds up, then the
// controller takes the swipe, ends a slide or a jump run their length and moves the collider.
void StepFrame(const LookAhead::Runner& runner, LookAhead::Body& body, const Move* move) {
    body.d += body.speed * runner.dt;
    if (body.speed < runner.maxSpeed) {
        body.speed += runner.acceleration * runner.dt;
    } else {
        body.speed = runner.maxSpeed;
    }
    if (move) {
        switch (*move) {
        case Move::Left:
        case Move::Right: {
            int lane = body.lane + (*move == Move::Left ? -1 : 1);
            if (lane >= 0 && lane <= 2) body.lane = lane;
            break;
        }
        case Move::Jump:
            if (!body.jumping) {
                body.sliding = false;
                body.jumping = true;
                body.jumpStart = body.d;
            }
            break;
        case Move::Slide:
            if (!body.jumping && !body.sliding) {
                body.sliding = true;
                body.slideStart = body.d;
            }
            break;
        }
    }
    if (body.sliding && (body.d - body.slideStart) / runner.MoveLength(runner.slideLength, body.speed) >= 1.0f) {
        body.sliding = false;
    }
    float targetY = 0.0f;
    if (body.jumping) {
        float ratio = (body.d - body.jumpStart) / runner.MoveLength(runner.jumpLength, body.speed);
        if (ratio >= 1.0f) {
            body.jumping = false;
        } else {
            targetY = std::sin(ratio * glm::pi<float>()) * runner.jumpHeight;
        }
    }
    glm::vec2 at = platform::MoveTowards(glm::vec3(body.x, body.y, 0.0f),
                                         glm::vec3(static_cast<float>(body.lane - 1) * runner.laneOffset, targetY, 0.0f),
                                         runner.laneChangeSpeed * runner.dt);
    body.x = at.x;
    body.y = at.y;
}

// Where a hazard's box lies `seconds` from now, once the character has run `run`.
void Place(const Hazard& hazard, float seconds, float run, float speed, float& from, float& to) {
    float shift = hazard.approach * seconds;
    if (hazard.approach == 0.0f && hazard.kind == Hazard::Kind::Missile && run > hazard.setsOffIn) {
        // It flew off once the character had run setsOffIn: for as long as that took at this speed.
        float flying = (run - hazard.setsOffIn) / std::max(speed, 0.1f);
        shift = 5.0f * flying;
    }
    from = hazard.from - shift;
    to = hazard.to - shift;
}

bool Better(const LookAhead::Choice& a, const LookAhead::Choice& b) {
    if (a.outcome.safe != b.outcome.safe) return a.outcome.safe;
    if (!a.outcome.safe) {
        if (a.outcome.firstHit != b.outcome.firstHit) return a.outcome.firstHit > b.outcome.firstHit;
    } else {
        float ca = std::min(a.outcome.clearance, k_EnoughClearance);
        float cb = std::min(b.outcome.clearance, k_EnoughClearance);
        if (std::abs(ca - cb) > 1e-4f) return ca > cb;
        // As close at the closest: the one with more room all along, a jump or slide centred on what it passes.
        if (std::abs(a.outcome.room - b.outcome.room) > 1e-3f) return a.outcome.room > b.outcome.room;
    }
    if (a.plan.count != b.plan.count) return a.plan.count < b.plan.count;
    return a.plan.FirstFrame() < b.plan.FirstFrame();
}

} // namespace

float LookAhead::Runner::MoveLength(float length, float speed) const {
    float ratio = (std::max(speed, minSpeed) - minSpeed) / (maxSpeed - minSpeed);
    return length * (1.0f + ratio);
}

LookAhead::Outcome LookAhead::Simulate(const Runner& runner, Body body, const std::vector<Hazard>& hazards, const Plan& plan,
                                       int frames) {
    Outcome outcome;
    int next = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        const Move* move = nullptr;
        if (next < plan.count && plan.steps[static_cast<size_t>(next)].frame == frame) move = &plan.steps[static_cast<size_t>(next++)].move;
        StepFrame(runner, body, move);
        float bottom = body.y + runner.bottom;
        float top = bottom + (body.sliding ? runner.height * 0.5f : runner.height);
        for (const Hazard& hazard : hazards) {
            float from = 0.0f;
            float to = 0.0f;
            Place(hazard, static_cast<float>(frame) * runner.dt, body.d, body.speed, from, to);
            float along = std::max(from - (body.d + runner.halfDepth), (body.d - runner.halfDepth) - to);
            if (along > k_AlongWindow) continue;
            float aside = std::max(hazard.left - (body.x + runner.halfWidth), (body.x - runner.halfWidth) - hazard.right);
            float above = std::max(hazard.bottom - top, bottom - hazard.top);
            float gap = std::max({along, aside, above});
            outcome.clearance = std::min(outcome.clearance, gap);
            outcome.room += std::min(gap, k_AlongWindow);
            if (gap < k_SafetyGap) {
                outcome.safe = false;
                outcome.firstHit = frame;
                return outcome;
            }
        }
    }
    return outcome;
}

bool LookAhead::Clear(const Choice& choice) { return choice.outcome.safe && choice.outcome.clearance >= k_EnoughClearance; }

LookAhead::Choice LookAhead::Best(const Runner& runner, const Body& body, const std::vector<Hazard>& hazards, int frames) {
    Choice best{Plan{}, Simulate(runner, body, hazards, Plan{}, frames)};
    if (Clear(best)) return best;
    auto consider = [&](const Plan& plan) {
        Choice choice{plan, Simulate(runner, body, hazards, plan, frames)};
        if (Better(choice, best)) best = choice;
    };
    m_Singles.clear();
    for (Move move : k_Moves) {
        for (float at : k_FirstMoveAt) {
            Plan plan;
            plan.steps[0] = {move, k_SwipeLatency + Frames(at, runner.dt)};
            plan.count = 1;
            m_Singles.push_back(plan);
            consider(plan);
        }
    }
    if (Clear(best)) return best;
    for (const Plan& single : m_Singles) {
        for (Move move : k_Moves) {
            for (float after : k_SecondMoveAfter) {
                Plan plan = single;
                plan.steps[1] = {move, single.steps[0].frame + std::max(platform::InputSystem::k_SwipeFrames, Frames(after, runner.dt))};
                plan.count = 2;
                consider(plan);
            }
        }
    }
    return best;
}
