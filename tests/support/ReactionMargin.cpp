#include "support/ReactionMargin.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace testing_support {

namespace {

// Far enough behind that nothing earlier can matter any more: no move for an obstacle on a segment
// begins this far before the segment.
constexpr float k_LongAgo = -12.0f;

// Up to a grid, so that nearly equal states are one: later is never easier, so this errs on the safe side.
constexpr float k_Grid = 0.1f;
float Round(float value) { return std::ceil(std::max(value, k_LongAgo) / k_Grid - 1e-3f) * k_Grid; }

bool NoBetter(const RunnerState& a, const RunnerState& than) {
    return a.lane == than.lane && a.jumpFrom >= than.jumpFrom && a.slideFrom >= than.slideFrom &&
           a.laneFrom >= than.laneFrom;
}

bool Blocks(const Demand& demand, int lane) { return (demand.lanes >> lane) & 1u; }

} // namespace

float RunnerMoves::JumpLength(float speed) const {
    return jumpLength * (1.0f + (speed - minSpeed) / (maxSpeed - minSpeed));
}

float RunnerMoves::SlideLength(float speed) const {
    return slideLength * (1.0f + (speed - minSpeed) / (maxSpeed - minSpeed));
}

ReactionMargin::ReactionMargin(const RunnerMoves& moves, float speed, float margin)
    : m_Moves(moves), m_Speed(speed), m_Slack(margin * speed) {}

std::vector<RunnerState> ReactionMargin::Fresh() {
    std::vector<RunnerState> states;
    for (int lane = 0; lane < 3; ++lane) states.push_back({k_LongAgo, k_LongAgo, lane, k_LongAgo});
    return states;
}

std::vector<RunnerState> ReactionMargin::Pass(const std::vector<RunnerState>& states, const Demand& demand) const {
    std::vector<RunnerState> out;
    for (const RunnerState& state : states) {
        // Above the standing box or on the ground out of its way: nothing to do.
        if (demand.bottom >= m_Moves.bodyHeight || demand.top <= 0.0f || !Blocks(demand, state.lane)) {
            RunnerState kept = state;
            if (demand.lanes != 0b111u) kept.laneFrom = std::max(kept.laneFrom, demand.to);
            out.push_back(kept);
        }
        Jump(state, demand, out);
        Slide(state, demand, out);
        ChangeLane(state, demand, out);
    }
    return Shift(std::move(out), 0.0f);
}

// The body's bottom is above the obstacle's top for the middle of the arc: the jump must begin early
// enough that the rise clears the obstacle's front and late enough that the fall clears its back.
void ReactionMargin::Jump(const RunnerState& state, const Demand& demand, std::vector<RunnerState>& out) const {
    if (demand.top >= m_Moves.jumpHeight) return;
    float length = m_Moves.JumpLength(m_Speed);
    float clear = std::asin(std::max(demand.top, 0.0f) / m_Moves.jumpHeight) / glm::pi<float>();
    float earliest = std::max(demand.to - (1.0f - clear) * length, state.jumpFrom);
    float latest = earliest + m_Slack;
    if (latest > demand.from - clear * length) return;
    RunnerState after = state;
    // No new jump or slide is taken while a jump runs.
    after.jumpFrom = after.slideFrom = latest + length;
    if (demand.lanes != 0b111u) after.laneFrom = std::max(after.laneFrom, demand.to);
    out.push_back(after);
}

// The slid box is half the standing one from the start of the slide to its end.
void ReactionMargin::Slide(const RunnerState& state, const Demand& demand, std::vector<RunnerState>& out) const {
    if (demand.bottom < m_Moves.bodyHeight * 0.5f) return;
    float length = m_Moves.SlideLength(m_Speed);
    float earliest = std::max(demand.to - length, state.slideFrom);
    float latest = earliest + m_Slack;
    if (latest > demand.from) return;
    RunnerState after = state;
    after.slideFrom = latest + length;
    // A jump ends a slide: it may begin once the obstacle is passed.
    after.jumpFrom = std::max(after.jumpFrom, demand.to);
    if (demand.lanes != 0b111u) after.laneFrom = std::max(after.laneFrom, demand.to);
    out.push_back(after);
}

// Into a free lane in time: the slack, then the move sideways, before the obstacle's front.
void ReactionMargin::ChangeLane(const RunnerState& state, const Demand& demand, std::vector<RunnerState>& out) const {
    for (int lane = 0; lane < 3; ++lane) {
        if (lane == state.lane || Blocks(demand, lane)) continue;
        float sideways = static_cast<float>(std::abs(lane - state.lane)) * m_Moves.laneOffset / m_Moves.laneChangeSpeed;
        if (state.laneFrom + m_Slack + sideways * m_Speed > demand.from) continue;
        RunnerState after = state;
        after.lane = lane;
        after.laneFrom = demand.to;
        out.push_back(after);
    }
}

Demand ReactionMargin::Meet(const ObstacleBox& box, float before) const {
    Demand demand;
    demand.bottom = box.bottom;
    demand.top = box.top;
    demand.lanes = box.lanes;
    // The boxes touch from when the runner's front reaches the obstacle's to when its back leaves it.
    demand.from = box.from - m_Moves.bodyHalfDepth;
    demand.to = box.to + m_Moves.bodyHalfDepth;
    if (box.flies) {
        float closing = m_Speed / (m_Speed + m_Moves.missileSpeed);
        demand.from = (demand.from + before) * closing - before;
        demand.to = (demand.to + before) * closing - before;
    }
    return demand;
}

std::vector<RunnerState> ReactionMargin::PassSegment(const std::vector<RunnerState>& states,
                                                     const SegmentObstacles& segment, float before,
                                                     std::string& fault) const {
    std::vector<ObstacleBox> boxes = segment.obstacles;
    std::sort(boxes.begin(), boxes.end(), [](const ObstacleBox& a, const ObstacleBox& b) { return a.from < b.from; });
    std::vector<RunnerState> now = states;
    for (size_t i = 0; i < boxes.size(); ++i) {
        ObstacleBox merged = boxes[i];
        while (i + 1 < boxes.size() && std::abs(boxes[i + 1].from - merged.from) < 1e-3f &&
               std::abs(boxes[i + 1].to - merged.to) < 1e-3f && boxes[i + 1].bottom == merged.bottom &&
               boxes[i + 1].top == merged.top && boxes[i + 1].flies == merged.flies) {
            merged.lanes |= boxes[++i].lanes;
        }
        now = Pass(now, Meet(merged, before));
        if (now.empty()) {
            fault = merged.name;
            return now;
        }
    }
    return Shift(std::move(now), segment.length);
}

float ReactionMargin::LongestMargin(const RunnerMoves& moves, float speed, const std::vector<SegmentObstacles>& stretch,
                                    float most, std::string& tightest) {
    auto fails = [&](float margin, std::string& where) {
        ReactionMargin check(moves, speed, margin);
        std::vector<RunnerState> states = Fresh();
        float before = 0.0f;
        for (const SegmentObstacles& segment : stretch) {
            std::string fault;
            states = check.PassSegment(states, segment, before, fault);
            if (states.empty()) {
                where = segment.name + ": " + fault;
                return true;
            }
            before = segment.length;
        }
        return false;
    };
    // Longer margins fail where shorter ones do: halve the interval between one that holds and one that fails.
    std::string where;
    if (!fails(most, where)) return most;
    tightest = where;
    float holds = 0.0f;
    float breaks = most;
    while (breaks - holds > 0.001f) {
        float middle = (holds + breaks) * 0.5f;
        if (fails(middle, where)) {
            breaks = middle;
            tightest = where;
        } else {
            holds = middle;
        }
    }
    return holds;
}

std::vector<RunnerState> ReactionMargin::Shift(std::vector<RunnerState> states, float distance) {
    for (RunnerState& state : states) {
        state.jumpFrom = Round(state.jumpFrom - distance);
        state.slideFrom = Round(state.slideFrom - distance);
        state.laneFrom = Round(state.laneFrom - distance);
    }
    std::vector<RunnerState> kept;
    for (size_t i = 0; i < states.size(); ++i) {
        bool dominated = false;
        for (size_t j = 0; j < states.size() && !dominated; ++j) {
            if (i == j || !NoBetter(states[i], states[j])) continue;
            // Of two equal states, keep the first.
            bool equal = NoBetter(states[j], states[i]);
            dominated = !equal || j < i;
        }
        if (!dominated) kept.push_back(states[i]);
    }
    std::sort(kept.begin(), kept.end(), [](const RunnerState& a, const RunnerState& b) {
        return std::tie(a.lane, a.jumpFrom, a.slideFrom, a.laneFrom) < std::tie(b.lane, b.jumpFrom, b.slideFrom, b.laneFrom);
    });
    return kept;
}

} // namespace testing_support
