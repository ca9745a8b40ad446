/*
 * Sends text commands through an automation session and checks the JSON that comes back for the
 * render statistics. A command line goes into one string stream, the session is pumped until it
 * has nothing left to do, and one line is read from the other stream.
 */
#include "automation/AutomationSession.h"
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshFactory.h"
#include "render/MeshRenderer.h"
#include "render/RenderCommands.h"
#include "render/RenderSystem.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <sstream>

using namespace platform;

namespace {

class RenderCommandsTest : public testing_support::EngineTest {
protected:
    RenderCommandsTest() {
        engine().AddSystem(std::make_unique<RenderSystem>());
        RegisterRenderCommands(session);
    }

    nlohmann::ordered_json Answer(const std::string& line) {
        input.str(line + "\n");
        // The previous command ran the stream to its end, and new text alone does not reset that
        // state; without this the session could read nothing more.
        input.clear();
        while (session.BeforeFrame()) session.AfterFrame();
        std::string answer;
        std::getline(output, answer);
        return nlohmann::ordered_json::parse(answer);
    }

    std::istringstream input;
    std::stringstream output;
    AutomationSession session{engine(), input, output};
};

TEST_F(RenderCommandsTest, RenderStatsCountWhatTheCamerasSeeByMesh) {
    engine().CreateObject("Camera").AddComponent<Camera>().GetTransform().SetPosition({0, 0, -10});
    auto material = Material::Create("m");
    auto box = MeshFactory::Box();
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& object = engine().CreateObject("Box");
        object.GetTransform().SetPosition({x, 0, 0});
        MeshRenderer::Attach(object, box, material);
    }
    SceneObject& behind = engine().CreateObject("Behind");
    behind.GetTransform().SetPosition({0, 0, -20});
    MeshRenderer::Attach(behind, MeshFactory::Plane(), material);

    auto stats = Answer("render-stats");
    EXPECT_EQ(stats["ok"], true);
    EXPECT_EQ(stats["drawCalls"], 1);
    // The boxes share mesh and material, so they make one draw call of 2 * 12 = 24 triangles. The
    // plane lies behind the camera at z -10: it counts as culled and its mesh is not listed.
    EXPECT_EQ(stats["drawnObjects"], 2);
    EXPECT_EQ(stats["culledObjects"], 1);
    EXPECT_EQ(stats["triangles"], 24);
    EXPECT_EQ(stats["meshes"], (nlohmann::ordered_json{{"Box", 24}}));
    EXPECT_EQ(stats["overlayQuads"], 0);
    EXPECT_EQ(Answer("render-stats now")["ok"], false);
}

} // namespace
