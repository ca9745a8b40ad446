#include "character/CharacterInputController.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"
#include "track/ReducedMotion.h"
#include "track/TrackManager.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using testing_support::GameWorld;

namespace {

float Heading(const glm::vec3& forward) { return std::atan2(forward.x, forward.z) * 180.0f / glm::pi<float>(); }

float Apart(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::abs(d);
}

struct Ride {
    float fastestTurn = 0.0f;  // degrees in one frame, of the camera
    float widest = 0.0f;       // degrees between the camera's heading and the character's
    float bend = -1.0f;
    float brighten = -1.0f;
};

// A minute of a run through the swerves of the track (the cheat keeps it going), the camera watched.
Ride RideAlong(bool reduced) {
    GameWorld world(0);
    if (reduced) ReducedMotion::Set(*world.engine, true);
    world.track->invincible = true;
    EXPECT_TRUE(world.BeginRun(5));
    Ride ride;
    const platform::Transform& camera = platform::Camera::Main()->GetTransform();
    const platform::Transform& runner = world.track->characterController->GetTransform();
    float last = Heading(camera.Forward());
    for (int frame = 0; frame < 60 * 30; ++frame) {
        world.engine->RunFrame(GameWorld::k_FrameTime);
        float now = Heading(camera.Forward());
        if (world.track->isMoving()) {
            ride.fastestTurn = std::max(ride.fastestTurn, Apart(now, last));
            ride.widest = std::max(ride.widest, Apart(now, Heading(runner.Forward())));
        }
        last = now;
    }
    ride.bend = world.renderer->Settings().bendScale;
    ride.brighten = world.renderer->Settings().brightenScale;
    return ride;
}

// Off, the camera turns as sharply as the track and the world bends; on, the world is flat, blinks
// are softer and the camera takes the track's swerves gently, never far from where the runner heads.
TEST(ReducedMotionTest, OnTheWorldIsFlatTheBlinksSofterAndTheCameraTurnsGently) {
    Ride plain = RideAlong(false);
    Ride gentle = RideAlong(true);
    EXPECT_EQ(plain.bend, 1.0f);
    EXPECT_EQ(plain.brighten, 1.0f);
    EXPECT_FLOAT_EQ(plain.widest, 0.0f);
    EXPECT_GT(plain.fastestTurn, 1.0f);
    EXPECT_EQ(gentle.bend, 0.0f);
    EXPECT_EQ(gentle.brighten, ReducedMotion::k_SoftBlink);
    EXPECT_LT(gentle.fastestTurn, plain.fastestTurn * 0.5f);
    EXPECT_GT(gentle.widest, 0.5f);
    EXPECT_LT(gentle.widest, 15.0f);
}

TEST(ReducedMotionTest, TheSettingIsKeptUnderAKeyOfItsOwn) {
    GameWorld world(0);
    EXPECT_FALSE(ReducedMotion::IsOn(*world.engine));
    ReducedMotion::Set(*world.engine, true);
    const platform::SettingsStore& store = *world.engine->FindSystem<platform::SettingsStore>();
    EXPECT_EQ(store.GetInt(ReducedMotion::k_Key), 1);
    EXPECT_TRUE(ReducedMotion::IsOn(*world.engine));
    ReducedMotion::Set(*world.engine, false);
    EXPECT_EQ(store.GetInt(ReducedMotion::k_Key, -1), 0);
    EXPECT_FALSE(ReducedMotion::IsOn(*world.engine));
}

// The settings popup's switch says the choice and turns it over, saved at once; what the store holds
// is what it says whenever it is shown again.
TEST(ReducedMotionTest, TheSettingsPopupsSwitchTurnsItOverAndSaysSo) {
    GameWorld world(0);
    world.engine->RunFrames(60);
    const char* toggle = "Popups/settingsPopup/Panel/reduceMotion Row/reduceMotionToggle";
    auto caption = [&] {
        return world.engine->Find(std::string(toggle) + "/Label")->GetComponent<platform::Text>()->GetText();
    };
    world.Command("press \"States/DashboardState/Alert Popup/Card/Not Now\"");
    ASSERT_TRUE(world.Command("press Dashboard/settingsButton"));
    world.engine->RunFrames(2);
    EXPECT_EQ(caption(), "Off");
    for (bool on : {true, false}) {
        ASSERT_TRUE(world.Command(std::string("press \"") + toggle + "\""));
        EXPECT_EQ(caption(), on ? "On" : "Off");
        EXPECT_EQ(ReducedMotion::IsOn(*world.engine), on);
    }
    ASSERT_TRUE(world.Command("press Popups/settingsPopup/Panel/closeButton"));
    ReducedMotion::Set(*world.engine, true);
    ASSERT_TRUE(world.Command("press Dashboard/settingsButton"));
    world.engine->RunFrames(2);
    EXPECT_EQ(caption(), "On");
}

} // namespace
