/*
 * Gives an automation session its commands for taking pictures of the scene and reading what
 * rendering costs. Each handler checks its words first, then looks the RenderSystem up in the
 * engine, and answers with JSON fields or a failure message. Because the lookup happens at each
 * call, a game without a renderer can still register the commands and gets a plain failure when
 * one is used.
 */
#include "render/RenderCommands.h"

#include "automation/AutomationSession.h"
#include "automation/CommandLine.h"
#include "core/Engine.h"
#include "render/Mesh.h"
#include "render/RenderSystem.h"

#include <map>

namespace platform {

namespace {

constexpr const char* k_ScreenshotForm = "screenshot FILE [--see-through] [--shrink N]";

// The words after the file name; false for a word that is not one of the options.
bool ReadScreenshotOptions(const AutomationSession::Arguments& arguments, ScreenshotOptions& options) {
    // Word 0 is the file name, which the caller checks.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--see-through") {
            options.seeThrough = true;
        } else if (arguments[i] == "--shrink" && i + 1 < arguments.size()) {
            // The increment steps over the number so that the loop does not read it as an option.
            // A --shrink that is the last word has no number and falls through to the failure
            // below.
            auto factor = ParseWholeNumber(arguments[++i]);
            // This range is checked without knowing the picture's size; Screenshot itself refuses
            // a factor larger than the screen's shorter side.
            if (!factor || *factor < 1 || *factor > 64) return false;
            options.shrink = static_cast<int>(*factor);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

void RegisterRenderCommands(AutomationSession& session) {
    // The handlers keep this reference, so the engine has to outlive the commands registered here.
    Engine& engine = session.GetEngine();
    session.Register("screenshot", k_ScreenshotForm, [&engine](const AutomationSession::Arguments& arguments) {
        ScreenshotOptions options;
        // The order matters: arguments[0] may be read only once the list is known not to be empty.
        if (arguments.empty() || arguments[0].empty() || !ReadScreenshotOptions(arguments, options)) {
            return CommandResult::Fail(std::string("usage: ") + k_ScreenshotForm);
        }
        RenderSystem* renderer = engine.FindSystem<RenderSystem>();
        if (!renderer) return CommandResult::Fail("this game has no renderer");
        std::string error;
        if (!renderer->Screenshot(arguments[0], error, options)) return CommandResult::Fail("no screenshot: " + error);
        // Whole-number division: a screen 1921 pixels wide with a shrink of 4 is reported as 480.
        return CommandResult::Ok({{"file", arguments[0]},
                                  {"width", renderer->ScreenWidth() / options.shrink},
                                  {"height", renderer->ScreenHeight() / options.shrink}});
    }, AutomationSession::Kind::Looks);
    session.Register("render-stats", "render-stats", [&engine](const AutomationSession::Arguments& arguments) {
        if (!arguments.empty()) return CommandResult::Fail("usage: render-stats");
        RenderSystem* renderer = engine.FindSystem<RenderSystem>();
        if (!renderer) return CommandResult::Fail("this game has no renderer");
        // Builds the frame anew without drawing it, so the numbers describe the scene as it is now
        // and are there without a window too.
        renderer->BuildFrame();
        const RenderSystem::Stats& stats = renderer->LastStats();
        // Triangles by mesh name, so that a look that costs too much shows where.
        std::map<std::string, uint64_t> byMesh;
        const RenderFrame& frame = renderer->Frame();
        for (const DrawBatch& batch : frame.batches) {
            // Three indices make a triangle: a mesh of 36 indices drawn 10 times adds 120. Meshes
            // that share a name are added up under it.
            byMesh[batch.mesh->Name()] += batch.mesh->Indices().size() / 3 * batch.instanceCount;
        }
        // The overlay's quads, and the screens' worth of pixels they cover (what blending costs).
        double overlayArea = 0.0;
        const auto& corners = frame.overlay.Vertices();
        for (size_t i = 0; i + 3 < corners.size(); i += 4) {
            // Corners 0 and 2 are opposite ones, so their difference is the width and height of an
            // upright quad. Overlapping quads each count in full, as each is blended.
            glm::vec2 size = glm::abs(corners[i + 2].position - corners[i].position);
            overlayArea += static_cast<double>(size.x) * size.y;
        }
        double screen = static_cast<double>(renderer->ScreenWidth()) * renderer->ScreenHeight();
        Json::Value meshes = Json::Value::object();
        for (const auto& [name, triangles] : byMesh) meshes[name] = triangles;
        // Objects and triangles are counted once per camera that draws them, so one seen by two
        // cameras counts twice. The draw calls include the overlay's batches, but the triangles do
        // not include its quads.
        return CommandResult::Ok({{"drawCalls", stats.drawCalls}, {"drawnObjects", stats.drawnObjects},
                                  {"culledObjects", stats.culledObjects}, {"triangles", stats.triangles},
                                  {"overlayQuads", frame.overlay.QuadCount()}, {"overlayScreens", overlayArea / screen},
                                  {"meshes", std::move(meshes)}});
    }, AutomationSession::Kind::Looks);
    session.Register("milestones", "milestones", [&engine](const AutomationSession::Arguments& arguments) {
        if (!arguments.empty()) return CommandResult::Fail("usage: milestones");
        RenderSystem* renderer = engine.FindSystem<RenderSystem>();
        if (!renderer) return CommandResult::Fail("this game has no renderer");
        Json::Value marks = Json::Value::object();
        for (const Milestones::Entry& entry : renderer->Marks().Entries()) {
            // A mark that no shown frame has followed yet gets a null shownAt, as when running
            // without a window, where OnRender returns before it stamps the marks.
            marks[entry.name] = {{"at", entry.at}, {"shownAt", entry.shownAt ? Json::Value(*entry.shownAt) : Json::Value()}};
        }
        return CommandResult::Ok({{"milestones", std::move(marks)}});
    }, AutomationSession::Kind::Looks);
    session.Register("frame-times", "frame-times", [&engine](const AutomationSession::Arguments& arguments) {
        if (!arguments.empty()) return CommandResult::Fail("usage: frame-times");
        RenderSystem* renderer = engine.FindSystem<RenderSystem>();
        if (!renderer) return CommandResult::Fail("this game has no renderer");
        FrameTimes::Sums sums = renderer->Times().Take();
        // Turns a total in seconds into milliseconds per frame: 0.5 s over 50 frames gives 10.
        // With no frames it gives 0 rather than dividing by zero.
        auto mean = [&](double total) { return sums.frames ? total * 1000.0 / static_cast<double>(sums.frames) : 0.0; };
        const RenderScaleController& scale = renderer->SceneScale();
        return CommandResult::Ok({{"frames", sums.frames}, {"simulationMs", mean(sums.simulation)},
                                  {"submissionMs", mean(sums.submission)}, {"swapMs", mean(sums.swap)},
                                  {"renderScale", scale.Scale()}, {"renderScaleFixed", scale.Fixed().has_value()}});
    }, AutomationSession::Kind::Looks);
}

} // namespace platform
