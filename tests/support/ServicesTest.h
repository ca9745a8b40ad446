#pragma once

#include "platform/core/Ref.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "support/GameTest.h"

class AdmobManagar;
class GS;
class LeaderboardManager;

namespace platform {
class Engine;
}

namespace testing_support {

// The services object as the splash scene holds it, made active (it wakes now and starts with the next
// frame): the ads manager (in testing mode unless asked otherwise), the global services and the
// leaderboard manager. The engine needs the sandbox SDKs.
struct ServicesObject {
    platform::Ref<AdmobManagar> ads;
    platform::Ref<GS> services;
    platform::Ref<LeaderboardManager> leaderboard;
};
ServicesObject MakeServicesObject(platform::Engine& engine, bool testing = true);

// A game test with the sandbox SDKs and tweens, and the services object as the splash scene holds
// it: the ads manager (testing mode), the global services and the leaderboard manager.
class ServicesTest : public GameTest {
protected:
    ServicesTest();
    // A new engine with the sandboxes of the same data folder; the services object is made again by the caller.
    void Restart();

    // Creates the services object; it wakes now and starts with the next frame.
    void MakeServices(bool testing = true);
    // Frames enough for every sandbox answer asked for so far to arrive.
    void Answer() { Frames(latencyFrames + 1); }
    // Real (virtual) seconds of frames.
    void Seconds(double seconds);

    platform::SandboxSdks sdks;
    int latencyFrames = 3;
    platform::Ref<AdmobManagar> ads;
    platform::Ref<GS> services;
    platform::Ref<LeaderboardManager> leaderboard;

private:
    void Install();
};

} // namespace testing_support
