#include "content/splash/StartUpScreens.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"
#include "support/GameTest.h"

#include <fmt/format.h>

using namespace platform;

namespace {

// The splash is the game's own picture from its first frame: the runner on the track under the sky,
// framed for the screen's shape, with the game's name over the sky and not over the runner.
class SplashArtTest : public testing_support::GameTest {
protected:
    SplashArtTest()
        : renderer(engine().AddSystem(std::make_unique<RenderSystem>())),
          ui(engine().AddSystem(std::make_unique<UISystem>())) {
        ui.AttachTo(renderer);
        engine().RegisterScene("Splash", [](Scene& scene) { content::BuildSplash(scene, {}); });
    }
    RenderSystem& renderer;
    UISystem& ui;
};

TEST_F(SplashArtTest, TheFirstFrameShowsTheRunnerOnTheTrackOnEveryShape) {
    for (auto [width, height, ratio] : {std::tuple{1280, 720, 1.0f}, std::tuple{800, 600, 1.0f}, std::tuple{780, 1688, 2.0f},
                                        std::tuple{1688, 780, 2.0f}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        renderer.SetScreenSize(width, height, ratio);
        engine().LoadScene("Splash");
        engine().ApplySceneRequests();
        // Before any frame has run: the first one draws the camera where it stands now.
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        SceneObject* runner = engine().Find("Tiny Cat");
        ASSERT_NE(runner, nullptr);
        std::vector<MeshRenderer*> parts;
        runner->GetComponentsInChildren(parts);
        EXPECT_GT(parts.size(), 3u) << "the runner is drawn";
        ui.UpdateLayout();
        const UiRect& band = *engine().Find("Splash Canvas/Band")->GetComponent<UiRect>();
        for (glm::vec3 point : {glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(0.0f, 1.4f, 0.0f), glm::vec3(0.0f, 0.6f, 9.0f)}) {
            glm::vec3 at = camera->WorldToScreenPoint(point);
            EXPECT_GT(at.z, 0.0f);
            EXPECT_TRUE(at.x > 0.0f && at.x < static_cast<float>(width) && at.y > 0.0f && at.y < band.ScreenMin().y)
                << "the runner and the track ahead on the screen under the name: " << at.x << ", " << at.y;
        }
        EXPECT_LT(camera->WorldToScreenPoint({0.0f, 1.4f, 0.0f}).y, static_cast<float>(height) * 0.5f) << "the runner stands low";
    }
}

} // namespace
