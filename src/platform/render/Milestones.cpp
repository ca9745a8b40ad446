/*
 * Records when named moments happened and stamps those still waiting with the time of the next
 * frame shown.
 */
#include "render/Milestones.h"

#include <algorithm>

namespace platform {

void Milestones::Mark(std::string name, Clock::time_point now) {
    if (m_Entries.empty()) m_Start = now;  // the first mark is the clock's zero
    auto known = [&](const Entry& entry) { return entry.name == name; };
    // A repeated name leaves m_Waiting as it was, since nothing new awaits a frame.
    if (std::any_of(m_Entries.begin(), m_Entries.end(), known)) return;
    m_Entries.push_back({std::move(name), Seconds(now), std::nullopt});
    m_Waiting = true;
}

void Milestones::FrameShown(Clock::time_point now) {
    if (!m_Waiting) return;
    for (Entry& entry : m_Entries) {
        if (!entry.shownAt) entry.shownAt = Seconds(now);
    }
    m_Waiting = false;
}

} // namespace platform
