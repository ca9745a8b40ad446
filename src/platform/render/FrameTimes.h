#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// Where the frames drawn into a window spent their time, added up until Take: the game's own work
// from the start of the frame to the renderer (simulation), collecting the frame and handing it to the
// graphics card (submission), and showing it (swap, which waits for the card to finish the picture).
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    struct Sums {
        uint64_t frames = 0;
        double simulation = 0.0;  // seconds, all frames together
        double submission = 0.0;
        double swap = 0.0;
    };

    void FrameStarted(Clock::time_point now) { m_Start = now; }
    // One frame drawn: it reached the renderer at `render`, had handed the frame over at `submitted`
    // and was on screen at `shown`.
    void FrameShown(Clock::time_point render, Clock::time_point submitted, Clock::time_point shown);
    // The seconds from the start of the frame being drawn until `now`.
    double SecondsSinceStart(Clock::time_point now) const;
    const Sums& Current() const { return m_Sums; }
    // The sums since the last Take, started again.
    Sums Take();

private:
    Clock::time_point m_Start{};
    Sums m_Sums;
};

} // namespace platform
