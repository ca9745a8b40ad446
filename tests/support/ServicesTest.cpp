/*
 * Sets up an engine with tweens and sandbox SDKs, and builds the services object on it.
 * Construction and Restart both go through Install, so a replaced engine gets its own systems.
 * MakeServices then fills the fixture's references from MakeServicesObject, which also works on an
 * engine without this fixture.
 */
#include "support/ServicesTest.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "services/AdmobManagar.h"
#include "services/GS.h"
#include "services/LeaderboardManager.h"

#include <cmath>

namespace testing_support {

ServicesTest::ServicesTest() { Install(); }

void ServicesTest::Restart() {
    GameTest::Restart();
    Install();
}

void ServicesTest::Install() {
    engine().AddSystem(std::make_unique<platform::TweenSystem>());
    sdks = platform::SandboxSdks::Install(engine());
}

ServicesObject MakeServicesObject(platform::Engine& engine, bool testing) {
    // Set up before waking, as a scene's builder does.
    platform::SceneObject& object = engine.CreateObject("Services");
    object.SetActive(false);
    AdmobManagar& manager = object.AddComponent<AdmobManagar>();
    manager.isTesting = testing;
    manager.A_appId = "ca-app-pub-1111111111111111~2222222222";
    manager.A_bannerUnitId = "ca-app-pub-1111111111111111/3333333333";
    manager.A_interstialUnitId = "ca-app-pub-1111111111111111/4444444444";
    manager.A_rewardUnitId = "ca-app-pub-1111111111111111/5555555555";
    manager.testDeviceId = "0123456789ABCDEF0123456789ABCDEF";
    ServicesObject made;
    made.ads = manager;
    made.services = object.AddComponent<GS>();
    LeaderboardManager& board = object.AddComponent<LeaderboardManager>();
    board.gameLeaderboardId = "CgkIabcdefghEAIQAQ";
    made.leaderboard = board;
    // Wakes the components only now, when the ids are filled in and all three are present.
    object.SetActive(true);
    return made;
}

void ServicesTest::MakeServices(bool testing) {
    ServicesObject made = MakeServicesObject(engine(), testing);
    ads = made.ads;
    services = made.services;
    leaderboard = made.leaderboard;
}

void ServicesTest::Seconds(double seconds) {
    // Rounds up to whole frames. The small subtraction absorbs floating-point error: at 30 frames
    // a second, a quotient of 15.0000000001 for half a second still gives 15 frames, not 16.
    Frames(static_cast<int>(std::ceil(seconds / engine().Settings().frameTime - 1e-9)));
}

} // namespace testing_support
