#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Engine;

// The answers a sandbox SDK owes, each due at a frame and a moment of real time (virtual in headless
// runs). They run on the main thread at the start of a frame, in the order they were asked for.
class SandboxTimeline {
public:
    // Due `frames` frames from now (at least the next frame) and no earlier than `realSeconds` from now.
    void After(const Engine& engine, int frames, std::function<void()> answer, double realSeconds = 0.0);
    // Runs what is due; answers added meanwhile wait for a later frame.
    void RunDue(const Engine& engine);
    size_t Pending() const { return m_Answers.size(); }
    void Clear() { m_Answers.clear(); }

private:
    struct Answer {
        uint64_t frame;
        double realTime;
        std::function<void()> call;
    };
    std::vector<Answer> m_Answers;
    std::vector<Answer> m_Due;
};

} // namespace platform
