#pragma once

#include "support/GameWorld.h"

namespace platform_bench {

// The game as it starts, with a run begun on the theme `themeIndex` of the catalogue and brought to
// maximum speed. The cheat keeps it running through every obstacle, so that each frame does the whole
// work of a moving run. The run begins straight from the track, under the main menu's screen, or, with
// `throughMenus`, as a player begins it (the run's own screen on top). `track` is none when the game did
// not start, and it is not moving when the run did not begin.
struct RunWorld : testing_support::GameWorld {
    explicit RunWorld(int themeIndex, bool throughMenus = false);
};

} // namespace platform_bench
