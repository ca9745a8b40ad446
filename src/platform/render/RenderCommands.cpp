#include "render/RenderCommands.h"

#include "automation/AutomationSession.h"
#include "core/Engine.h"
#include "render/RenderSystem.h"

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
}

} // namespace platform
