#include "render/RenderScaleController.h"

#include <algorithm>

namespace platform {

namespace {

// A step down this soon after a climb says the climb was too much.
constexpr double k_ClimbTakenBack = 2.0;

} // namespace

void RenderScaleController::SetBudget(double seconds) {
    m_Budget = std::max(seconds, 0.0);
    m_WindowStart = -1.0;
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
        m_Slowest = m_Total = 0.0;
    }
    ++m_Frames;
    m_Total += seconds;
    if (seconds > m_Budget) ++m_Overruns;
    m_Slowest = std::max(m_Slowest, seconds);
    if (now - m_WindowStart >= k_Interval && m_Frames >= k_FewestFrames) Judge(now);
}

void RenderScaleController::Judge(double now) {
    m_WindowStart = -1.0;
    double mean = m_Total / static_cast<double>(m_Frames);
    if (m_MeanBeforeDrop >= 0.0) {
        bool useless = mean > k_UsefulDrop * m_MeanBeforeDrop;
        m_MeanBeforeDrop = -1.0;
        if (useless) {
            m_NoDropUntil = now + k_UselessDropRest;
            Change(now, -1);
            return;
        }
    }
    if (now - m_LastChange < k_Interval) return;
    bool overrun = static_cast<double>(m_Overruns) >= k_OverrunShare * static_cast<double>(m_Frames);
    if (overrun && m_Step + 1 < k_Steps.size() && now >= m_NoDropUntil) {
        m_MeanBeforeDrop = mean;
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
