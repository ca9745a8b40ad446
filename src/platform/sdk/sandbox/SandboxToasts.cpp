/*
 * Keeps each toast until its end in real time and drops it at the first input poll from then on.
 */
#include "sdk/sandbox/SandboxToasts.h"

#include "core/Engine.h"
#include "core/Log.h"

#include <algorithm>

namespace platform {

void SandboxToasts::Show(const std::string& text, int duration) {
    // Short durations are raised to the minimum: 0 and 1 both give 2 seconds, while 5 stays 5.
    double seconds = std::max(static_cast<double>(duration), static_cast<double>(k_MinimumSeconds));
    m_Shown.push_back({text, m_Engine.Time().realTime + seconds});
    m_History.push_back(text);
    if (m_History.size() > k_History) m_History.pop_front();
    Log::Info("Toast: {}", text);
}

void SandboxToasts::OnInputPoll(Engine& engine) {
    double now = engine.Time().realTime;
    m_Shown.erase(std::remove_if(m_Shown.begin(), m_Shown.end(), [now](const Toast& toast) { return toast.until <= now; }),
                  m_Shown.end());
}

} // namespace platform
