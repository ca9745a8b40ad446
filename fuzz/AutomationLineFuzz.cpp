// The automation interface on any line: the words a line splits into, quoted again, split the same; a
// command line gets exactly one JSON answer (a blank or comment line none), also one that runs frames, and
// nothing crashes. The commands are those that write no file: the engine's, input's and the UI's.
#include "platform/automation/AutomationSession.h"
#include "platform/automation/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputCommands.h"
#include "platform/input/InputSystem.h"
#include "platform/settings/Json.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiCommands.h"
#include "platform/ui/UISystem.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A command that asks for more frames than this is left unanswered by the harness.
constexpr int k_FrameLimit = 300;

struct World {
    World() {
        Log::SetEcho(false);
        engine.AddSystem(std::make_unique<SettingsStore>());
        touches = &engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<UISystem>());
        engine.CreateObject("Canvas");
    }
    Engine engine;
    InputSystem* touches = nullptr;
};

// Runs the line as the program does, frames included; false when it asked for too many frames to wait for.
bool Run(World& world, const std::string& line, std::string& answers) {
    std::istringstream input(line + "\n");
    std::ostringstream output;
    AutomationSession session(world.engine, input, output);
    RegisterCoreCommands(session);
    RegisterInputCommands(session, *world.touches);
    RegisterUiCommands(session);
    int frames = 0;
    while (session.BeforeFrame()) {
        if (++frames > k_FrameLimit) return false;
        world.engine.RunFrame(world.engine.Settings().frameTime);
        session.AfterFrame();
    }
    answers = output.str();
    return true;
}

std::string Quoted(const std::string& word) {
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

void CheckSplitting(const std::string& line) {
    std::string error;
    auto words = SplitCommandLine(line, error);
    if (!words) {
        if (error.empty()) std::abort();
        return;
    }
    std::string again;
    for (const std::string& word : *words) again += Quoted(word) + " ";
    auto split = SplitCommandLine(again, error);
    // A first word starting with '#' makes a quoted line a command, not a comment: still the same words.
    if (!split || *split != *words) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\n'));
    CheckSplitting(line);
    std::string answers;
    if (!Run(world, line, answers)) return 0;
    std::string error;
    auto words = SplitCommandLine(line, error);
    if ((words && words->empty()) != answers.empty()) std::abort();
    if (answers.empty()) return 0;
    // One line of JSON with "ok".
    if (answers.find('\n') != answers.size() - 1) std::abort();
    auto parsed = Json::Parse(answers);
    if (!parsed || !parsed->is_object() || !parsed->contains("ok")) std::abort();
    return 0;
}
