#pragma once

#include "content/run/PowerupKinds.h"
#include "platform/automation/AutomationSession.h"
#include "platform/core/Engine.h"

#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
class RenderSystem;
}
class TrackManager;

namespace testing_support {

// The game as a new program starts it, headless (null audio and renderer), brought to its main menu,
// with the theme `themeIndex` of the catalogue as the player's; runs begin as the automation's
// begin-run begins them. The game is made with the power-up kinds `powerups` (the caller keeps them
// for the world's life).
struct GameWorld {
    static constexpr float k_FrameTime = 1.0f / 30.0f;

    explicit GameWorld(int themeIndex, std::span<const content::PowerupKind> powerups = content::PowerupKinds());
    // A run on the track of `seed` through the loadout; false when it did not begin.
    bool BeginRun(int seed);
    // Runs an automation command (autopilot on, swipe left, press PATH...) as a script would.
    bool Command(const std::string& line);
    // What the automation's status answers now.
    platform::Json::Value Status() const { return m_Session->Status(); }

    std::unique_ptr<platform::Engine> engine;
    platform::RenderSystem* renderer = nullptr;
    TrackManager* track = nullptr;

private:
    std::istringstream m_NoInput;
    std::ostringstream m_Answers;
    std::unique_ptr<platform::AutomationSession> m_Session;
};

// The index of every theme of the game's content, in the catalogue's order: what a check over each
// theme walks, so that a theme added to the content is checked with the others.
std::vector<int> EveryTheme();
// A theme's name as a test's: its first word, letters and digits only ("Day" for "Day Mode"), or its
// whole name where another theme's begins with the same word.
std::string ThemeTestName(int index);

} // namespace testing_support
