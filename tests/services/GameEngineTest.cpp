#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/sandbox/SandboxNetwork.h"
#include "services/GameEngine.h"
#include "support/EngineTest.h"

using namespace platform;
using Vontel::Gaming::Engine::GameEngine;
using Vontel::Gaming::Engine::Rect;

namespace {

class GameEngineTest : public testing_support::EngineTest {
protected:
    GameEngineTest() {
        // A 1280x720 screen seen from the origin along +z, 90 degrees high: one unit at distance d
        // spans 360/d pixels up and down.
        camera = &engine().CreateObject("Camera").AddComponent<Camera>();
        camera->fieldOfView = 90.0f;
    }
    Transform& MakeBox(const glm::vec3& center, const glm::vec3& size) {
        SceneObject& box = engine().CreateObject("Box");
        MeshRenderer::Attach(box, MeshFactory::Box(size), nullptr);
        box.GetTransform().SetPosition(center);
        return box.GetTransform();
    }
    Camera* camera = nullptr;
};

TEST_F(GameEngineTest, TheRectangleOfAKnownBoxIsItsNearFacesProjectionGrownByTheBuffer) {
    // The near face at distance 9 spans 2/9 of the half-height: 80 pixels square around the centre.
    Transform& box = MakeBox({0.0f, 0.0f, 10.0f}, glm::vec3(2.0f));
    struct Case {
        Rect buffer;
        Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {600, 320, 80, 80}},
        {{5, 6, 10, 20}, {595, 314, 95, 106}},
    };
    for (const Case& c : cases) {
        Rect rect = GameEngine::GetBoundingRect(box, *camera, c.buffer);
        EXPECT_NEAR(rect.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(rect.y, c.expected.y, 1e-2f);
        EXPECT_NEAR(rect.width, c.expected.width, 1e-2f);
        EXPECT_NEAR(rect.height, c.expected.height, 1e-2f);
    }
    // The origin is the top-left corner: a box above the centre has a smaller y.
    Transform& high = MakeBox({0.0f, 3.0f, 10.0f}, glm::vec3(2.0f));
    EXPECT_LT(GameEngine::GetBoundingRect(high, *camera).y, 320.0f - 100.0f);
}

TEST_F(GameEngineTest, CornersAreKeptInOrderAndThoseBehindTheCameraAreNotClipped) {
    Transform& box = MakeBox({1.0f, 2.0f, 0.5f}, {2.0f, 4.0f, 6.0f});  // from z = -2.5 to 3.5
    Rect rect = GameEngine::GetBoundingRect(box, *camera);
    const glm::vec3 expected[] = {{0, 0, -2.5f}, {0, 0, 3.5f}, {0, 4, -2.5f}, {0, 4, 3.5f},
                                  {2, 0, -2.5f}, {2, 0, 3.5f}, {2, 4, -2.5f}, {2, 4, 3.5f}};
    for (int i = 0; i < GameEngine::SIZE; ++i) {
        EXPECT_NEAR(glm::distance(GameEngine::pos[i], expected[i]), 0.0f, 1e-5f) << i;
        glm::vec3 projected = camera->WorldToScreenPoint(expected[i]);
        EXPECT_NEAR(GameEngine::points[i].x, projected.x, 1e-2f) << i;
        EXPECT_NEAR(GameEngine::points[i].y, 720.0f - projected.y, 1e-2f) << i;
    }
    // The box lies right of the view's centre line; only the mirrored corners behind the camera reach left of it.
    EXPECT_LT(rect.x, 640.0f);
    EXPECT_NEAR(rect.x, GameEngine::points[4].x, 1e-2f);
}

TEST_F(GameEngineTest, WithoutARendererTheRectangleIsEmptyAndTheReasonLogged) {
    SceneObject& bare = engine().CreateObject("Bare");
    EXPECT_EQ(GameEngine::GetBoundingRect(bare.GetTransform(), *camera), Rect{});
    EXPECT_TRUE(log().Contains("A screen rectangle needs an object with a renderer", LogLevel::Error));
}

TEST_F(GameEngineTest, ConstantsCallbacksAndTheNetworkTest) {
    EXPECT_EQ(GameEngine::SIZE, 8);
    EXPECT_FLOAT_EQ(GameEngine::PI, 3.1415f);
    EXPECT_STREQ(GameEngine::FIRST_PALY, "FirstPlay");
    EXPECT_EQ(GameEngine::CurrentLayer, "Base");
    std::vector<std::string> heard;
    GameEngine::DrawRects = {[&] { heard.push_back("draw 1"); }, [&] { heard.push_back("draw 2"); }};
    GameEngine::ResetRects = {[&] { heard.push_back("reset"); }};
    GameEngine::DrawRect();
    GameEngine::ResetRect();
    EXPECT_EQ(heard, (std::vector<std::string>{"draw 1", "draw 2", "reset"}));
    GameEngine::DrawRects.clear();
    GameEngine::ResetRects.clear();

    EXPECT_FALSE(GameEngine::IsInternetConnection());  // no reachability at all
    auto& network = static_cast<SandboxNetwork&>(engine().AddSystem<NetworkReachability>(std::make_unique<SandboxNetwork>()));
    EXPECT_TRUE(GameEngine::IsInternetConnection());
    network.SetOnline(false);
    EXPECT_FALSE(GameEngine::IsInternetConnection());
}

} // namespace
