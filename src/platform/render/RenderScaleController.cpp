#include "render/RenderScaleController.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

// A step down this soon after a climb says the climb was too much.
constexpr double k_ClimbTakenBack = 2.0;

} // namespace

void RenderScaleController::SetBudget(double seconds) {
    m_Budget = std::max(seconds, 0.0);
    m_WindowStart = -1.0;
    m_LastOverrun = false;
}

void RenderScaleController::SetFixed(std::optional<float> scale) {
    if (scale) scale = std::clamp(*scale, k_Floor, 1.0f);
    m_Fixed = scale;
    m_WindowStart = -1.0;
}

void RenderScaleController::Observe(double now, double seconds) {
    if (!Follows()) return;
    if (m_WindowStart < 0.0) {
        m_WindowStart = now;
        m_Frames = m_Overruns = 0;
        m_Slowest = 0.0;
        m_Costs.clear();
    }
    ++m_Frames;
    if (m_Costs.size() < k_MostFramesJudged) m_Costs.push_back(seconds);
    if (seconds > m_Budget) ++m_Overruns;
    m_Slowest = std::max(m_Slowest, seconds);
    if (now - m_WindowStart >= k_Interval && m_Frames >= k_FewestFrames) Judge(now);
}

void RenderScaleController::Judge(double now) {
    m_WindowStart = -1.0;
    // The middle frame, not the mean: a hitch (a level's first frames) does not make a step look useful.
    std::nth_element(m_Costs.begin(), m_Costs.begin() + static_cast<std::ptrdiff_t>(m_Costs.size() / 2), m_Costs.end());
    double middle = m_Costs[m_Costs.size() / 2];
    bool overrun = static_cast<double>(m_Overruns) >= k_OverrunShare * static_cast<double>(m_Frames);
    bool overrunBefore = m_LastOverrun;
    m_LastOverrun = overrun;
    if (m_MiddleBeforeDrop >= 0.0) {
        bool useless = middle > k_UsefulDrop * m_MiddleBeforeDrop;
        m_MiddleBeforeDrop = -1.0;
        if (useless) {
            m_NoDropUntil = now + k_UselessDropRest;
            m_LastOverrun = false;
            Change(now, -1);
            return;
        }
    }
    if (now - m_LastChange < k_Interval) return;
    // Down only after a second half second of overruns (the last may have been a step down already):
    // one slow moment is not the scene.
    if (overrun && overrunBefore && m_Step + 1 < k_Steps.size() && now >= m_NoDropUntil) {
        m_MiddleBeforeDrop = middle;
        // A climb taken back waits twice as long the next time; a slowdown of the scene itself does not.
        m_ClimbWait = now - m_LastClimb < k_ClimbTakenBack ? std::min(m_ClimbWait * 2.0, k_LongestClimbWait) : k_Interval;
        Change(now, 1);
    } else if (!overrun && m_Slowest <= k_RoomShare * m_Budget && m_Step > 0 && now - m_LastChange >= m_ClimbWait) {
        m_LastClimb = now;
        Change(now, -1);
    }
}

void RenderScaleController::Change(double now, int by) {
    m_Step = static_cast<size_t>(static_cast<int>(m_Step) + by);
    m_LastChange = now;
}

} // namespace platform
