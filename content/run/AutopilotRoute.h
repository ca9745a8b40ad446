#pragma once

namespace platform {
class Engine;
}

namespace content {

// The program's autopilot (off until switched on), kept across scene loads, with its way through the
// screens: the main menu (past a first start's sign-in alert and any popup) into the loadout and a run,
// a rewarded video for the second chance when one is offered (never the player's Bucks), and from the
// game over (past the missions done) into the next run.
void BuildAutopilot(platform::Engine& engine);

} // namespace content
