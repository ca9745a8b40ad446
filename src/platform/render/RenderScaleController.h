#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Chooses the share of the drawable size the 3D scene is drawn at, so that frames keep their budget
// (the frame cap's period): a step down when too many frames of two half seconds in a row overran it,
// a step up when every frame of the last half second left plenty of room; never two changes within
// half a second, and never below the floor. A climb that has to be taken back at once makes the next one wait longer (up
// to eight seconds), so that a scene on the edge does not switch back and forth. A step down that did
// not make the middle frame faster (where stretching the smaller picture costs more than it saves,
// as on a software rasteriser) is taken back, and none is tried for a while. Without a
// budget (an uncapped window, headless) it keeps the scale it has. The player may fix the scale instead.
class RenderScaleController {
public:
    static constexpr std::array<float, 5> k_Steps{1.0f, 0.85f, 0.71f, 0.6f, 0.5f};
    static constexpr float k_Floor = k_Steps.back();
    static constexpr double k_Interval = 0.5;     // seconds: the least time between two changes
    static constexpr double k_OverrunShare = 0.25;  // of the frames over their budget: a step down
    static constexpr double k_RoomShare = 0.6;    // of the budget every frame stays under: a step up
    static constexpr double k_LongestClimbWait = 8.0;  // seconds
    static constexpr int k_FewestFrames = 3;      // a judgement needs this many frames
    static constexpr double k_UsefulDrop = 0.95;  // a step down must bring the middle frame under this share
    static constexpr size_t k_MostFramesJudged = 512;  // of a half second
    static constexpr double k_UselessDropRest = 30.0;  // seconds without a step down after a useless one

    RenderScaleController() { m_Costs.reserve(k_MostFramesJudged); }

    // The seconds a frame may take; 0 for none.
    void SetBudget(double seconds);
    // The budget of this many frames a second; 0 for none.
    void SetFrameRate(int framesPerSecond) { SetBudget(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0); }
    double Budget() const { return m_Budget; }
    // A scale the player fixed (clamped to the floor and 1), or none: it follows the budget.
    void SetFixed(std::optional<float> scale);
    std::optional<float> Fixed() const { return m_Fixed; }
    // Whether it follows the frames (not fixed, with a budget): they are then worth observing.
    bool Follows() const { return !m_Fixed && m_Budget > 0.0; }

    // A frame drawn, done `now` (seconds of real time, rising), that took `seconds` from its start
    // until its picture was complete.
    void Observe(double now, double seconds);
    float Scale() const { return m_Fixed ? *m_Fixed : k_Steps[m_Step]; }

private:
    void Judge(double now);
    void Change(double now, int by);

    double m_Budget = 0.0;
    std::optional<float> m_Fixed;
    size_t m_Step = 0;
    // The frames since the last judgement.
    double m_WindowStart = -1.0;
    int m_Frames = 0;
    int m_Overruns = 0;
    double m_Slowest = 0.0;
    std::vector<double> m_Costs;      // the frames of the half second, for its middle
    bool m_LastOverrun = false;       // the half second judged before this one overran
    double m_MiddleBeforeDrop = -1.0;  // of the half second that stepped down, until the next is judged
    double m_NoDropUntil = -1e9;
    double m_LastChange = -1e9;
    double m_LastClimb = -1e9;
    double m_ClimbWait = k_Interval;
};

} // namespace platform
