/*
 * Adds up the seconds each shown frame spent in three consecutive spans, using the start stamped
 * by FrameStarted, until Take hands the sums over and clears them.
 */
#include "render/FrameTimes.h"

namespace platform {

namespace {

double Seconds(FrameTimes::Clock::duration span) { return std::chrono::duration<double>(span).count(); }

} // namespace

void FrameTimes::FrameShown(Clock::time_point render, Clock::time_point submitted, Clock::time_point shown) {
    // A frame that started before anything was stamped counts from the renderer on.
    Clock::time_point start = m_Start == Clock::time_point{} || m_Start > render ? render : m_Start;
    ++m_Sums.frames;
    m_Sums.simulation += Seconds(render - start);
    m_Sums.submission += Seconds(submitted - render);
    m_Sums.swap += Seconds(shown - submitted);
}

double FrameTimes::SecondsSinceStart(Clock::time_point now) const {
    // Gives 0 rather than a negative or meaningless span when no start is stamped or `now` lies
    // before it.
    return m_Start == Clock::time_point{} || m_Start > now ? 0.0 : Seconds(now - m_Start);
}

FrameTimes::Sums FrameTimes::Take() {
    Sums taken = m_Sums;
    m_Sums = {};
    return taken;
}

} // namespace platform
