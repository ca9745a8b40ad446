#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Moments of the program worth timing (the renderer's start, the splash's wait over, the main menu
// entered), each with when the first frame drawn after it was on screen: seconds of the steady clock
// since the first mark. A name is kept the first time it is marked only.
class Milestones {
public:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        std::string name;
        double at = 0.0;
        std::optional<double> shownAt;  // none until a frame after it was shown
    };

    void Mark(std::string name, Clock::time_point now = Clock::now());
    // A frame was shown: the marks waiting for one have theirs.
    void FrameShown(Clock::time_point now = Clock::now());
    const std::vector<Entry>& Entries() const { return m_Entries; }

private:
    double Seconds(Clock::time_point now) const { return std::chrono::duration<double>(now - m_Start).count(); }

    Clock::time_point m_Start{};
    std::vector<Entry> m_Entries;
    bool m_Waiting = false;
};

} // namespace platform
