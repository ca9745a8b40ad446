/*
 * Drives the engine from text: it reads command lines from a stream, runs them through a table of
 * named handlers and writes a JSON answer for each line that holds a command. BeforeFrame reads
 * and executes lines until one asks for frames to run; AfterFrame counts those frames down and
 * then sends the answer held back for them. Live lines come through Execute and recorded ones
 * through Replay, and both share Run, which applies different rules to the two. Execute also
 * passes acting commands to an observer, which Replay does not.
 */
#include "automation/AutomationSession.h"

#include "audio/AudioSystem.h"
#include "automation/CommandLine.h"
#include "core/Engine.h"
#include "core/Log.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace platform {

namespace {
// Clocks are shown to the microsecond: the float frame times they sum leave noise below that.
double Microseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }
}

AutomationSession::AutomationSession(Engine& engine, std::istream& input, std::ostream& output)
    : m_Engine(engine), m_Input(input), m_Output(output), m_LogCursor(Log::LastSequence()) {}

// Registering a name again replaces the earlier command.
void AutomationSession::Register(std::string name, std::string usage, Handler handler, Kind kind) {
    m_Commands[std::move(name)] = Command{std::move(usage), std::move(handler), kind};
}

void AutomationSession::AddStatusProvider(StatusProvider provider) { m_StatusProviders.push_back(std::move(provider)); }

Json::Value AutomationSession::Status() const {
    Json::Value status = Json::Value::object();
    status["state"] = nullptr;
    Json::Value scenes = Json::Value::array();
    for (const std::string& name : m_Engine.LoadedSceneNames()) scenes.push_back(name);
    status["scene"] = std::move(scenes);
    const EngineTime& time = m_Engine.Time();
    status["frame"] = time.frame;
    status["time"] = Microseconds(time.time);
    status["realTime"] = Microseconds(time.realTime);
    status["timeScale"] = Json::Float(time.timeScale);
    if (const AudioSystem* audio = m_Engine.FindSystem<AudioSystem>()) status["audioPaused"] = audio->IsPaused();
    status["now"] = m_Engine.Now().ToString();
    // Providers run last, on the filled object, so they can add to it; the state entry is null
    // until then.
    for (const StatusProvider& provider : m_StatusProviders) provider(status);
    return status;
}

Json::Value AutomationSession::Help() const {
    Json::Value commands = Json::Value::array();
    for (const auto& [name, command] : m_Commands) commands.push_back(command.usage);
    return commands;
}

// A failure carries only its error, and any fields of the result are dropped. The flush matters to
// a program that waits for this answer before it sends its next line.
void AutomationSession::Answer(const CommandResult& result) {
    Json::Value answer = Json::Value::object();
    answer["ok"] = result.ok;
    if (!result.ok) {
        answer["error"] = result.error;
    } else {
        for (auto it = result.fields.begin(); it != result.fields.end(); ++it) answer[it.key()] = it.value();
    }
    m_Output << Json::Write(answer) << '\n';
    m_Output.flush();
}

// Gives no result for a blank line. The kind stays Looks until a command is found, so Execute does
// not pass malformed or unknown lines to the observer.
std::optional<CommandResult> AutomationSession::Run(const std::string& line, Kind& kind, std::string& name,
                                                    bool replaying) {
    kind = Kind::Looks;
    std::string error;
    auto words = SplitCommandLine(line, error);
    if (!words) return CommandResult::Fail("malformed line: " + error);
    if (words->empty()) return std::nullopt;
    name = words->front();
    auto command = m_Commands.find(name);
    if (command == m_Commands.end()) return CommandResult::Fail("unknown command \"" + name + "\" (try \"help\")");
    kind = command->second.kind;
    if (kind == Kind::Acts && !m_ActRefusal.empty() && !replaying) {
        // A refused command never ran, so it is reported as Looks to keep it from the observer.
        // Replayed lines skip this refusal.
        kind = Kind::Looks;
        return CommandResult::Fail("\"" + name + "\" can't run now: " + m_ActRefusal);
    }
    if (replaying && kind != Kind::Acts) return CommandResult::Fail("\"" + name + "\" is not a command a recording holds");
    Arguments arguments(words->begin() + 1, words->end());
    try {
        // The help command is answered here instead of by its handler, but its name must still be
        // registered, or the lookup above fails first.
        if (name == "help") return CommandResult::Ok({{"commands", Help()}});
        return command->second.handler(arguments);
    } catch (const std::exception& exception) {
        // A std::exception from a handler becomes a failed answer, so one bad command does not end
        // the session.
        return CommandResult::Fail(std::string("the command failed: ") + exception.what());
    }
}

// A blank line counts as success. Frames the command asks for are not waited for here: framesToRun
// goes back to the caller in the result.
CommandResult AutomationSession::Replay(const std::string& line) {
    Kind kind;
    std::string name;
    m_Replaying = true;
    std::optional<CommandResult> result = Run(line, kind, name, true);
    m_Replaying = false;
    return result ? *result : CommandResult::Ok();
}

// Makes the checks Run makes for a replayed line, without calling the handler. The reason is a
// phrase for the caller to build into a sentence, and it is left untouched when the line passes.
bool AutomationSession::Replayable(const std::string& line, std::string& why) const {
    std::string error;
    auto words = SplitCommandLine(line, error);
    if (!words || words->empty()) {
        why = "a command line that is not one";
        return false;
    }
    auto command = m_Commands.find(words->front());
    if (command == m_Commands.end()) {
        why = "\"" + words->front() + "\", which is no command of this game";
        return false;
    }
    if (command->second.kind != Kind::Acts) {
        why = "\"" + words->front() + "\", which no recording holds";
        return false;
    }
    return true;
}

void AutomationSession::Execute(const std::string& line) {
    Kind kind;
    std::string name;
    std::optional<CommandResult> result = Run(line, kind, name);
    if (!result) return;
    // Even a refused or failed acting command is kept: replayed, it fails the same way.
    if (kind == Kind::Acts && m_ActObserver) m_ActObserver(line);
    // This looks at the name alone, so quit ends the session even if its handler reports a
    // failure.
    if (name == "quit") m_Finished = true;
    // The answer waits until the frames have run. One m_Waiting is enough, because BeforeFrame
    // reads no further line while frames are left.
    if (result->ok && result->framesToRun > 0) {
        m_FramesLeft = result->framesToRun;
        m_Waiting = std::move(*result);
        return;
    }
    Answer(*result);
}

// Blocks on the input between frames, so several commands can run before the same frame. While
// frames are left it returns true without reading; false means that the input has ended or quit
// was given.
bool AutomationSession::BeforeFrame() {
    std::string line;
    while (m_FramesLeft == 0 && !m_Finished) {
        if (!std::getline(m_Input, line)) return false;
        Execute(line);
    }
    return !m_Finished;
}

void AutomationSession::AfterFrame() {
    // The test for 0 comes first so that the counter is not lowered when nothing waits. After a
    // request for 3 frames it goes to 2, 1 and 0, and the answer leaves after the third.
    if (m_FramesLeft == 0 || --m_FramesLeft > 0) return;
    const EngineTime& time = m_Engine.Time();
    // The clocks are read now, so the answer shows them as they stand after the last requested
    // frame.
    m_Waiting.fields["frame"] = time.frame;
    m_Waiting.fields["time"] = Microseconds(time.time);
    m_Waiting.fields["realTime"] = Microseconds(time.realTime);
    m_Waiting.framesToRun = 0;
    Answer(m_Waiting);
}

} // namespace platform
