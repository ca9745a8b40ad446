#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Control.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameWorld.h"
#include "support/RunView.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <vector>

using testing_support::GameWorld;
using testing_support::RunView;
using testing_support::ScreenShape;

namespace {

// Seconds ahead at top speed that the lanes must be in view: room to see what comes and choose.
constexpr float k_SeenAhead = 1.5f;

std::vector<ScreenShape> Shapes() {
    std::vector<ScreenShape> shapes = testing_support::EveryScreenShape();
    shapes.push_back({1024, 768});  // 4:3
    return shapes;
}

// A point of the track `ahead` units in front of the character along the track itself, `across` to
// the right of its centre line and `up` over it.
glm::vec3 OnTrack(const TrackManager& track, float ahead, float across, float up) {
    const auto& segments = track.segments();
    const glm::vec3 runner = track.characterController->GetTransform().Position();
    // Where the character is along the segment under it.
    TrackSegment& first = *segments.front().Get();
    float here = 0.0f;
    float nearest = std::numeric_limits<float>::max();
    glm::vec3 position;
    glm::quat rotation;
    for (float at = 0.0f; at <= first.worldLength(); at += 0.05f) {
        first.GetPointAtInWorldUnit(at, position, rotation);
        if (float distance = glm::distance(position, runner); distance < nearest) {
            nearest = distance;
            here = at;
        }
    }
    float along = here + ahead;
    for (const auto& entry : segments) {
        TrackSegment& segment = *entry.Get();
        if (along <= segment.worldLength()) {
            segment.GetPointAtInWorldUnit(along, position, rotation);
            return position + rotation * glm::vec3(across, up, 0.0f);
        }
        along -= segment.worldLength();
    }
    ADD_FAILURE() << "the track ends before " << ahead << " units ahead";
    return position;
}

// The character's box standing and at the top of a jump, as the corners of the world.
std::vector<glm::vec3> RunnerCorners(const TrackManager& track) {
    const CharacterInputController& controller = *track.characterController.Get();
    const platform::BoxCollider& box = *controller.characterCollider->Owner().GetComponent<platform::BoxCollider>();
    glm::vec3 half = box.Size() * 0.5f;
    const platform::Transform& placed = controller.GetTransform();
    std::vector<glm::vec3> corners;
    for (float lift : {0.0f, controller.jumpHeight}) {
        for (float x : {-half.x, half.x}) {
            for (float y : {0.0f, box.Size().y}) {
                for (float z : {-half.z, half.z}) corners.push_back(placed.TransformPoint({x, y + lift, z}));
            }
        }
    }
    return corners;
}

class RunCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.track);
        ASSERT_TRUE(world.BeginRun(7));
        for (int i = 0; i < 200 && !world.track->isMoving(); ++i) world.engine->RunFrame(GameWorld::k_FrameTime);
        ASSERT_TRUE(world.track->isMoving());
    }
    GameWorld world{0};
};

// On every shape of screen the camera looks down the track over the runner: the runner stands in the
// lower third above the banner, nothing of the run screen lies over it (in a jump too), and every lane
// is in view from a few units ahead to a second and a half ahead at top speed, clear of the counters,
// the hint, the buttons, the banner and the runner's own body.
TEST_F(RunCameraTest, TheRunnerStandsLowAndEveryLaneAheadIsInViewOnEveryScreenShape) {
    const TrackManager& track = *world.track;
    float reach = k_SeenAhead * track.maxSpeed;
    for (const ScreenShape& screen : Shapes()) {
        SCOPED_TRACE(fmt::format("{}x{}@{}", screen.width, screen.height, screen.pixelRatio));
        RunView view(*world.engine, screen);
        std::vector<glm::vec3> corners = RunnerCorners(track);
        RunView::Box standing = view.ScreenBox({corners.begin(), corners.begin() + 8});
        RunView::Box jumping = view.ScreenBox(corners);
        float height = static_cast<float>(view.Height());
        EXPECT_LE((standing.min.y + standing.max.y) * 0.5f, height / 3.0f) << "the runner's middle";
        EXPECT_LE(standing.max.y, height * 0.42f) << "the runner's head";
        for (size_t i = 0; i < view.Covers().size(); ++i) {
            EXPECT_FALSE(view.Covers()[i].Meets(jumping)) << view.CoverObjects()[i]->Path() << " over the runner";
        }
        for (float lane : {-1.0f, 0.0f, 1.0f}) {
            for (float ahead = 3.0f; ahead <= reach; ahead += 0.5f) {
                for (float up : {0.1f, 0.9f}) {
                    glm::vec3 point = OnTrack(track, ahead, lane * track.laneOffset, up);
                    EXPECT_TRUE(view.InView(point)) << "lane " << lane << " at " << ahead << " units ahead, " << up << " up";
                    EXPECT_FALSE(standing.Holds(glm::vec2(view.Project(point))))
                        << "the runner hides lane " << lane << " at " << ahead << " units ahead";
                }
            }
        }
    }
}

// The countdown's digits stand large over the track ahead, in the middle of the screen, on every shape.
TEST_F(RunCameraTest, TheCountdownStandsLargeOverTheTrackAhead) {
    const TrackManager& track = *world.track;
    platform::UISystem& ui = *world.engine->FindSystem<platform::UISystem>();
    platform::SceneObject& countdown = *world.engine->Find("RunScreen/wholeUI/countdownText");
    for (const ScreenShape& screen : Shapes()) {
        SCOPED_TRACE(fmt::format("{}x{}@{}", screen.width, screen.height, screen.pixelRatio));
        RunView view(*world.engine, screen);
        countdown.SetActive(true);  // as a countdown shows it, a digit at its full size
        countdown.GetTransform().SetLocalScale(glm::vec3(1.0f));
        ui.UpdateLayout();
        const platform::UiRect& rect = *countdown.GetComponent<platform::UiRect>();
        EXPECT_NEAR(rect.ScreenCenter().x, static_cast<float>(view.Width()) * 0.5f, 1.0f) << "centred";
        EXPECT_GE(countdown.GetComponent<platform::Text>()->fontSize, 200.0f);
        glm::vec2 ahead(view.Project(OnTrack(track, 8.0f, 0.0f, 0.0f)));
        EXPECT_TRUE(rect.ScreenMin().y <= ahead.y && ahead.y <= rect.ScreenMax().y) << "over the track ahead";
    }
}

// Keys that are no moves (Tab, Enter), and a pause and resume by keys, leave no focus ring
// on the run screen: its buttons answer their own keys and never hold the focus.
TEST_F(RunCameraTest, NoFocusRingIsLeftOnTheRunScreenAfterKeys) {
    for (const char* key : {"key Tab", "key Enter", "key Escape", "key Escape", "key Tab"}) {
        ASSERT_TRUE(world.Command(key));
        world.engine->RunFrames(2);
    }
    ASSERT_FALSE(world.engine->Find("RunScreen/pauseMenu")->IsActiveInHierarchy());
    ASSERT_TRUE(world.track->isMoving()) << "the run goes on";
    platform::UISystem& ui = *world.engine->FindSystem<platform::UISystem>();
    const platform::Control* focused = ui.FocusedControl();
    EXPECT_TRUE(focused == nullptr || !ui.ShowsFocusRing()) << focused->Owner().Path() << " keeps the ring";
}

// A screen that turns mid-run (a phone rotated) frames the run for its new shape at once, and the run
// goes on where it was.
TEST_F(RunCameraTest, TurningTheScreenMidRunFramesTheRunAgainAndKeepsIt) {
    float distance = world.track->worldDistance();
    ASSERT_TRUE(world.Command("screen 780 1688 2"));
    world.engine->RunFrames(2);
    const platform::Camera& camera = *platform::Camera::Main();
    float upright = camera.fieldOfView;
    ASSERT_TRUE(world.Command("screen 1688 780 2"));
    world.engine->RunFrames(2);
    EXPECT_GT(upright, camera.fieldOfView) << "an upright screen takes a taller view to keep the side lanes";
    // The run screen took its landscape arrangement again: the score back at the top's middle.
    platform::UISystem& ui = *world.engine->FindSystem<platform::UISystem>();
    ui.UpdateLayout();
    EXPECT_NEAR(world.engine->Find("RunScreen/wholeUI/Score")->GetComponent<platform::UiRect>()->ScreenCenter().x, 1688.0f / 2.0f, 1.0f);
    EXPECT_GT(world.track->worldDistance(), distance) << "the run went on";
    EXPECT_TRUE(world.track->isMoving());
}

} // namespace
