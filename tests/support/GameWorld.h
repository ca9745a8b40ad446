#pragma once

#include "platform/automation/AutomationSession.h"
#include "platform/core/Engine.h"

#include <memory>
#include <sstream>

namespace platform {
class RenderSystem;
}
class TrackManager;

namespace testing_support {

// The game as a new program starts it, headless (null audio and renderer), brought to its main menu,
// with the theme `themeIndex` of the catalogue as the player's; runs begin as the automation's
// begin-run begins them.
struct GameWorld {
    static constexpr float k_FrameTime = 1.0f / 30.0f;

    explicit GameWorld(int themeIndex);
    // A run on the track of `seed` through the loadout; false when it did not begin.
    bool BeginRun(int seed);
    // Runs an automation command (autopilot on, sdk ...) as a script would.
    bool Command(const std::string& line);

    std::unique_ptr<platform::Engine> engine;
    platform::RenderSystem* renderer = nullptr;
    TrackManager* track = nullptr;

private:
    std::istringstream m_NoInput;
    std::ostringstream m_Answers;
    std::unique_ptr<platform::AutomationSession> m_Session;
};

} // namespace testing_support
