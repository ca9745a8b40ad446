/*
 * Checks how a camera maps world points to screen pixels and back, which camera counts as the main
 * one, and how a renderer's mesh box is carried into world space. The fixture gives each test an
 * engine with a render system and one camera that is not marked main. The tests move objects or
 * change the screen size and read the answers straight back, without building a frame; only the
 * removal of a camera is followed by one.
 */
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/MeshFactory.h"
#include "render/MeshRenderer.h"
#include "render/RenderSystem.h"
#include "support/EngineTest.h"

#include <cmath>

namespace {

using namespace platform;

class CameraTest : public testing_support::EngineTest {
protected:
    CameraTest() {
        engine().AddSystem(std::make_unique<RenderSystem>());
        camera = &engine().CreateObject("Camera").AddComponent<Camera>();
    }
    Camera* camera;
};

TEST_F(CameraTest, WorldToScreenPointGivesBottomLeftPixelsAndDistanceAhead) {
    // 60 degrees of vertical view on 1280x720: at 10 units ahead the view is 2 * 10 * tan(30) tall.
    float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    // The half height is 5.77 and the half width 5.77 * 1280 / 720 = 10.26, so a point half of
    // that to the right lands at 640 + 320 = 960.
    float halfWidth = halfHeight * 1280.0f / 720.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 10}, {640, 360, 10}},
        {{0, halfHeight, 10}, {640, 720, 10}},
        {{-halfWidth, -halfHeight, 10}, {0, 0, 10}},
        {{halfWidth * 0.5f, 0, 10}, {960, 360, 10}},
        // Behind the camera the projection mirrors; nothing is clipped.
        {{0, halfHeight, -10}, {640, 0, -10}},
    };
    for (const Case& c : cases) {
        glm::vec3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 0.01f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(screen.y, c.screen.y, 0.01f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(screen.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, ProjectionFollowsTheCameraPlacementAndScreenSize) {
    engine().FindSystem<RenderSystem>()->SetScreenSize(800, 600);
    Transform& transform = camera->GetTransform();
    transform.SetPosition({5, 1, 0});
    transform.SetEulerAngles({0, 90, 0});  // looking along +x
    EXPECT_EQ(camera->PixelWidth(), 800);
    glm::vec3 ahead = camera->WorldToScreenPoint({15, 1, 0});
    EXPECT_NEAR(ahead.x, 400.0f, 0.01f);
    EXPECT_NEAR(ahead.y, 300.0f, 0.01f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // The camera's right is world -z when it looks along +x in this frame.
    EXPECT_GT(camera->WorldToScreenPoint({15, 1, -1}).x, 400.0f);
    // The third value is a distance ahead, not a depth buffer value: pixel (123, 456) is taken 7
    // units out and must project back to the same pixel.
    glm::vec3 back = camera->ScreenToWorldPoint({123, 456, 7});
    glm::vec3 again = camera->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 123.0f, 0.01f);
    EXPECT_NEAR(again.y, 456.0f, 0.01f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = engine().CreateObject("First").AddComponent<Camera>();
    Camera& second = engine().CreateObject("Second").AddComponent<Camera>();
    first.SetMain(true);
    second.SetMain(true);
    // Both are marked and enabled, so the one marked and made first wins. Once its owner is
    // inactive it is passed over although its mark stays, which is why the last answer is null.
    EXPECT_EQ(Camera::Main(), &first);
    first.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    engine().Destroy(second.Owner());
    Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, RendererBoundsAreTheMeshBoxInWorldSpace) {
    SceneObject& object = engine().CreateObject("Box");
    MeshRenderer& renderer = MeshRenderer::Attach(object, MeshFactory::Box({2, 1, 1}), Material::Create("m"));
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetLocalScale({1, 3, 1});
    object.GetTransform().SetEulerAngles({0, 90, 0});
    Bounds bounds = renderer.WorldBounds();
    EXPECT_NEAR(bounds.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.z, 3.0f, 1e-5f);
    // A quarter turn about y swaps the x and z extents; the scale stretches y.
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 1.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-5f);
    // Swapping the holder's mesh changes what is drawn and its bounds.
    object.GetComponent<MeshHolder>()->SetMesh(MeshFactory::Sphere(2.0f));
    // The sphere's radius of 2 is stretched by the y scale of 3 that the object still has, giving
    // 6.
    EXPECT_NEAR(renderer.WorldBounds().extents.y, 6.0f, 1e-4f);
}

} // namespace
