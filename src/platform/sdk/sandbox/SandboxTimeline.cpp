/*
 * Keeps callbacks until both their frame and their real time have come, then calls them from
 * `RunDue`.
 */
#include "sdk/sandbox/SandboxTimeline.h"

#include "core/Engine.h"

#include <algorithm>
#include <iterator>

namespace platform {

void SandboxTimeline::After(const Engine& engine, int frames, std::function<void()> answer, double realSeconds) {
    const EngineTime& time = engine.Time();
    // Zero or negative `frames` count as 1: asked at frame 10, the answer is due at frame 11.
    m_Answers.push_back({time.frame + static_cast<uint64_t>(std::max(frames, 1)), time.realTime + realSeconds,
                         std::move(answer)});
}

void SandboxTimeline::RunDue(const Engine& engine) {
    const EngineTime& time = engine.Time();
    auto due = [&time](const Answer& answer) { return answer.frame <= time.frame && answer.realTime <= time.realTime + 1e-9; };
    // The stable partition keeps waiting and due answers in the order they were asked for. The due
    // ones leave `m_Answers` before the first call, since a call may add to that vector through
    // `After` and invalidate its iterators.
    auto firstDue = std::stable_partition(m_Answers.begin(), m_Answers.end(), [&due](const Answer& answer) { return !due(answer); });
    m_Due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(m_Answers.end()));
    m_Answers.erase(firstDue, m_Answers.end());
    for (Answer& answer : m_Due) answer.call();
    m_Due.clear();
}

} // namespace platform
