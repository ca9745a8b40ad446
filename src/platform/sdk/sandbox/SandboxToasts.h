#pragma once

#include "sdk/ToastService.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

// Toasts drawn at the bottom of the window (by the sandbox overlay) for the duration code read as
// seconds, at least 2; the newest is drawn lowest. Every toast is logged, and the last few texts are
// kept for the automation status.
class SandboxToasts final : public ToastService {
public:
    static constexpr size_t k_History = 5;
    static constexpr float k_MinimumSeconds = 2.0f;

    struct Toast {
        std::string text;
        double until;  // real time
    };

    explicit SandboxToasts(Engine& engine) : m_Engine(engine) {}

    void Show(const std::string& text, int duration) override;

    // The toasts on screen now, oldest first.
    const std::vector<Toast>& Visible() const { return m_Shown; }
    // The last texts shown, oldest first.
    const std::deque<std::string>& History() const { return m_History; }

    void OnInputPoll(Engine& engine) override;

private:
    Engine& m_Engine;
    std::vector<Toast> m_Shown;
    std::deque<std::string> m_History;
};

} // namespace platform
