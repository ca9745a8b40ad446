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
    // Toward the lane and the jump's height at the lane change's speed, as platform::MoveTowards moves
    // a point (the same sums in the same order, in two dimensions: the same floats).
    float dx = static_cast<float>(body.lane - 1) * runner.laneOffset - body.x;
    float dy = targetY - body.y;
    if (dx == 0.0f && dy == 0.0f) return;  // there already, as most frames are
    float distance = std::sqrt(dx * dx + dy * dy + 0.0f * 0.0f);
    float most = runner.laneChangeSpeed * runner.dt;
    if (distance <= most || distance == 0.0f) {
        body.x = static_cast<float>(body.lane - 1) * runner.laneOffset;
        body.y = targetY;
        return;
    }
    body.x += dx / distance * most;
    body.y += dy / distance * most;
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

} // namespace

bool LookAhead::Better(const Choice& a, const Choice& b) {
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

float LookAhead::Runner::MoveLength(float length, float speed) const {
    float ratio = (std::max(speed, minSpeed) - minSpeed) / (maxSpeed - minSpeed);
    return length * (1.0f + ratio);
}

void LookAhead::Prepare(const Runner& runner, const std::vector<Hazard>& hazards) {
    m_Hazards.clear();
    for (const Hazard& hazard : hazards) {
        Near near{&hazard, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), true};
        // A box that stays put counts only while the character is this near it along the track; one
        // that flies (or will) is looked at every frame. The margin covers the sums' rounding.
        if (hazard.approach == 0.0f && hazard.kind != Hazard::Kind::Missile) {
            constexpr float k_Rounding = 0.01f;
            near.fromRun = hazard.from - runner.halfDepth - k_AlongWindow - k_Rounding;
            near.toRun = hazard.to + runner.halfDepth + k_AlongWindow + k_Rounding;
            near.flies = false;
        }
        m_Hazards.push_back(near);
    }
}

void LookAhead::Advance(const Runner& runner, Point& point, int frame, const Move* move) const {
    Body& body = point.body;
    Outcome& outcome = point.outcome;
    StepFrame(runner, body, move);
    float bottom = body.y + runner.bottom;
    float top = bottom + (body.sliding ? runner.height * 0.5f : runner.height);
    float seconds = static_cast<float>(frame) * runner.dt;
    const float front = body.d + runner.halfDepth;
    const float back = body.d - runner.halfDepth;
    for (const Near& near : m_Hazards) {
        if (body.d < near.fromRun || body.d > near.toRun) continue;
        const Hazard& hazard = *near.hazard;
        // A box that stays put is where it was read (Place would subtract a shift of nothing).
        float from = hazard.from;
        float to = hazard.to;
        if (near.flies) Place(hazard, seconds, body.d, body.speed, from, to);
        float along = std::max(from - front, back - to);
        if (along > k_AlongWindow) continue;
        float aside = std::max(hazard.left - (body.x + runner.halfWidth), (body.x - runner.halfWidth) - hazard.right);
        float above = std::max(hazard.bottom - top, bottom - hazard.top);
        float gap = std::max({along, aside, above});
        outcome.clearance = std::min(outcome.clearance, gap);
        outcome.room += std::min(gap, k_AlongWindow);
        if (gap < k_SafetyGap) {
            outcome.safe = false;
            outcome.firstHit = frame;
            return;
        }
    }
}

void LookAhead::Follow(const Runner& runner, std::vector<Point>& way, int from, int frames) const {
    // way.back() is the character after `from` frames; from there no move is made. A hit ends the way.
    for (int frame = from + 1; frame <= frames && way.back().outcome.safe; ++frame) {
        way.push_back(way.back());
        Advance(runner, way.back(), frame, nullptr);
    }
}

LookAhead::Outcome LookAhead::Finish(const Runner& runner, Point point, int from, int frames, float enough) const {
    for (int frame = from + 1; frame <= frames && point.outcome.safe; ++frame) {
        Advance(runner, point, frame, nullptr);
        // Once closer to something than `enough`, it can't be the better plan (the closest gap only
        // shrinks): the rest does not matter.
        if (point.outcome.safe && std::min(point.outcome.clearance, k_EnoughClearance) < enough - 1e-4f) break;
    }
    return point.outcome;
}

LookAhead::Outcome LookAhead::Moved(const Runner& runner, const std::vector<Point>& way, int start, LookAhead::Move move, int frame,
                                   int frames, float enough) const {
    size_t at = static_cast<size_t>(frame - 1 - start);  // the way's point after frame - 1 frames
    // The move comes after the way's end (its last frame, or its hit): the way's outcome is the plan's.
    if (frame > frames || at >= way.size() || !way[at].outcome.safe) return way.back().outcome;
    Point point = way[at];
    Advance(runner, point, frame, &move);
    // A move that changed nothing (a jump in a jump, a slide in a slide) leaves the way as it went.
    if (at + 1 < way.size() && Same(point, way[at + 1])) return way.back().outcome;
    return Finish(runner, point, frame, frames, enough);
}

void LookAhead::Turn(const Runner& runner, LookAhead::Move move, int frame, int frames, std::vector<Point>& into) const {
    into.clear();
    size_t at = static_cast<size_t>(frame - 1);
    if (frame > frames || at >= m_Straight.size() || !m_Straight[at].outcome.safe) return;
    into.push_back(m_Straight[at]);
    into.push_back(m_Straight[at]);
    Advance(runner, into.back(), frame, &move);
    Follow(runner, into, frame, frames);
}

LookAhead::Outcome LookAhead::Simulate(const Runner& runner, const Body& body, const std::vector<Hazard>& hazards,
                                       const Plan& plan, int frames) {
    Prepare(runner, hazards);
    Point point{body, Outcome{}};
    int done = 0;
    for (int i = 0; i < plan.count; ++i) {
        const Step& step = plan.steps[static_cast<size_t>(i)];
        if (step.frame > frames) break;
        for (int frame = done + 1; frame < step.frame && point.outcome.safe; ++frame) Advance(runner, point, frame, nullptr);
        if (!point.outcome.safe) return point.outcome;
        Advance(runner, point, step.frame, &step.move);
        done = step.frame;
    }
    return Finish(runner, point, done, frames, 0.0f);
}

bool LookAhead::Clear(const Choice& choice) { return choice.outcome.safe && choice.outcome.clearance >= k_EnoughClearance; }

LookAhead::Choice LookAhead::Best(const Runner& runner, const Body& body, const std::vector<Hazard>& hazards, int frames) {
    Prepare(runner, hazards);
    m_Straight.assign(1, Point{body, Outcome{}});
    Follow(runner, m_Straight, 0, frames);
    const Outcome straight = m_Straight.back().outcome;
    Choice best{Plan{}, straight};
    if (Clear(best)) return best;
    // What a candidate must keep at least to be better: the best's closest gap, while the best is safe.
    auto enough = [&] { return best.outcome.safe ? std::min(best.outcome.clearance, k_EnoughClearance) : 0.0f; };
    // Every plan of one move, then of two: those of a move go from the straight way at their move,
    // those of two from the way of their first move at their second.
    m_Singles.clear();
    for (LookAhead::Move move : k_Moves) {
        for (float at : k_FirstMoveAt) {
            Plan plan;
            plan.steps[0] = {move, k_SwipeLatency + Frames(at, runner.dt)};
            plan.count = 1;
            size_t index = m_Singles.size();
            if (m_Ways.size() <= index) m_Ways.emplace_back();
            std::vector<Point>& way = m_Ways[index];
            Turn(runner, move, plan.steps[0].frame, frames, way);
            m_Singles.push_back(plan);
            Choice choice{plan, way.empty() ? straight : way.back().outcome};
            if (Better(choice, best)) best = choice;
        }
    }
    if (Clear(best)) return best;
    // A second move after a first that changed nothing (a lane change at the edge, a jump in a jump)
    // is a move from the straight way: worked out once for all such plans.
    m_FromStraight.assign(k_Moves.size() * static_cast<size_t>(frames + 1), Known{});
    for (size_t i = 0; i < m_Singles.size(); ++i) {
        const Plan& single = m_Singles[i];
        const std::vector<Point>& way = m_Ways[i];  // from the frame before its move on
        int first = single.steps[0].frame;
        bool unchanged = !way.empty() && Same(way[1], m_Straight[static_cast<size_t>(first)]);
        for (LookAhead::Move move : k_Moves) {
            for (float after : k_SecondMoveAfter) {
                Plan plan = single;
                int second = first + std::max(platform::InputSystem::k_SwipeFrames, Frames(after, runner.dt));
                plan.steps[1] = {move, second};
                plan.count = 2;
                // A first move after the straight way's end leaves the straight way, and so does the second.
                Choice choice{plan, straight};
                if (unchanged) {
                    choice.outcome = FromStraight(runner, move, second, frames, enough());
                } else if (!way.empty()) {
                    choice.outcome = Moved(runner, way, first - 1, move, second, frames, enough());
                }
                if (Better(choice, best)) best = choice;
            }
        }
    }
    return best;
}

LookAhead::Outcome LookAhead::FromStraight(const Runner& runner, LookAhead::Move move, int frame, int frames, float enough) {
    if (frame > frames) return m_Straight.back().outcome;
    Known& known = m_FromStraight[static_cast<size_t>(move) * static_cast<size_t>(frames + 1) + static_cast<size_t>(frame)];
    // One stopped early (closer to something than it had to be then) still loses when it is closer
    // than what it has to be now; otherwise it is worked out again.
    bool usable = known.worked && (known.whole || std::min(known.outcome.clearance, k_EnoughClearance) < enough - 1e-4f);
    if (!usable) {
        known.outcome = Moved(runner, m_Straight, 0, move, frame, frames, enough);
        known.worked = true;
        known.whole = !known.outcome.safe || std::min(known.outcome.clearance, k_EnoughClearance) >= enough - 1e-4f;
    }
    return known.outcome;
}

bool LookAhead::Same(const Point& a, const Point& b) {
    const Body& x = a.body;
    const Body& y = b.body;
    return x.x == y.x && x.y == y.y && x.lane == y.lane && x.d == y.d && x.speed == y.speed && x.jumping == y.jumping &&
           x.jumpStart == y.jumpStart && x.sliding == y.sliding && x.slideStart == y.slideStart && a.outcome.safe == b.outcome.safe &&
           a.outcome.clearance == b.outcome.clearance && a.outcome.room == b.outcome.room && a.outcome.firstHit == b.outcome.firstHit;
}
