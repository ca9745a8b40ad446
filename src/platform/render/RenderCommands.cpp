#include "render/RenderCommands.h"

#include "automation/AutomationSession.h"
#include "core/Engine.h"
#include "render/Mesh.h"
#include "render/RenderSystem.h"

#include <map>

namespace platform {

void RegisterRenderCommands(AutomationSession& session) {
    Engine& engine = session.GetEngine();
    session.Register("screenshot", "screenshot FILE", [&engine](const AutomationSession::Arguments& arguments) {
        if (arguments.size() != 1 || arguments[0].empty()) return CommandResult::Fail("usage: screenshot FILE");
        RenderSystem* renderer = engine.FindSystem<RenderSystem>();
        if (!renderer) return CommandResult::Fail("this game has no renderer");
        std::string error;
        if (!renderer->Screenshot(arguments[0], error)) return CommandResult::Fail("no screenshot: " + error);
        return CommandResult::Ok({{"file", arguments[0]}, {"width", renderer->ScreenWidth()}, {"height", renderer->ScreenHeight()}});
    });
    session.Register("render-stats", "render-stats", [&engine](const AutomationSession::Arguments& arguments) {
        if (!arguments.empty()) return CommandResult::Fail("usage: render-stats");
        RenderSystem* renderer = engine.FindSystem<RenderSystem>();
        if (!renderer) return CommandResult::Fail("this game has no renderer");
        renderer->BuildFrame();
        const RenderSystem::Stats& stats = renderer->LastStats();
        // Triangles by mesh name, so that a look that costs too much shows where.
        std::map<std::string, uint64_t> byMesh;
        const RenderFrame& frame = renderer->Frame();
        for (const DrawBatch& batch : frame.batches) {
            byMesh[batch.mesh->Name()] += batch.mesh->Indices().size() / 3 * batch.instanceCount;
        }
        // The overlay's quads, and the screens' worth of pixels they cover (what blending costs).
        double overlayArea = 0.0;
        const auto& corners = frame.overlay.Vertices();
        for (size_t i = 0; i + 3 < corners.size(); i += 4) {
            glm::vec2 size = glm::abs(corners[i + 2].position - corners[i].position);
            overlayArea += static_cast<double>(size.x) * size.y;
        }
        double screen = static_cast<double>(renderer->ScreenWidth()) * renderer->ScreenHeight();
        Json::Value meshes = Json::Value::object();
        for (const auto& [name, triangles] : byMesh) meshes[name] = triangles;
        return CommandResult::Ok({{"drawCalls", stats.drawCalls}, {"drawnObjects", stats.drawnObjects},
                                  {"culledObjects", stats.culledObjects}, {"triangles", stats.triangles},
                                  {"overlayQuads", frame.overlay.QuadCount()}, {"overlayScreens", overlayArea / screen},
                                  {"meshes", std::move(meshes)}});
    });
}

} // namespace platform
