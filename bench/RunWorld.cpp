#include "RunWorld.h"

#include "platform/core/Engine.h"
#include "track/TrackManager.h"

namespace platform_bench {

RunWorld::RunWorld(int themeIndex, bool throughMenus) : GameWorld(themeIndex) {
    if (!track) return;
    track->invincible = true;
    if (throughMenus) {
        if (!BeginRun(7)) return;
    } else {
        track->trackSeed(7);
        track->Begin();
    }
    if (!track->isMoving() && track->timeToStart() < 0.0f) return;
    // Countdown, then 5 to 10 units per second at 0.2 per second, and a little more at the top.
    for (int i = 0; i < 30 * 30 && track->speed() < track->maxSpeed; ++i) engine->RunFrame(k_FrameTime);
    engine->RunFrames(60);
}

} // namespace platform_bench
