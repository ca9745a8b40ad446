#pragma once

#include "automation/CommandResult.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Engine;

// The line protocol that drives and inspects a running game: one command per input line, one JSON
// line per answer. The frame loop calls BeforeFrame and AfterFrame around every frame; commands run
// between frames, and a command that needs frames (frames N, seconds S) answers when they have run.
class AutomationSession {
public:
    using Arguments = std::vector<std::string>;
    using Handler = std::function<CommandResult(const Arguments& arguments)>;
    using StatusProvider = std::function<void(Json::Value& status)>;
    // What a command does to the game: acts on it (input, presses, SDK scripting, a run begun), or
    // only looks at it or runs frames (status, tree, frames N). A recording keeps the acting ones.
    enum class Kind { Acts, Looks };
    // Told of every command that acted, after it ran, with its line as written.
    using ActObserver = std::function<void(const std::string& line)>;

    AutomationSession(Engine& engine, std::istream& input, std::ostream& output);

    // Adds or replaces a command. `usage` is shown by "help", such as "frames N".
    void Register(std::string name, std::string usage, Handler handler, Kind kind = Kind::Acts);
    bool Has(const std::string& name) const { return m_Commands.count(name) != 0; }
    void SetActObserver(ActObserver observer) { m_ActObserver = std::move(observer); }
    // While set, acting commands answer this error instead of running (a replay plays its own).
    void RefuseActing(std::string reason) { m_ActRefusal = std::move(reason); }
    // Runs one acting line as a recording holds it, without an answer and without the observer; any
    // other line is refused (a recording holds only what acts on the game).
    CommandResult Replay(const std::string& line);
    // A recorded line is being replayed now (its handler runs for the recording, not for a script).
    bool Replaying() const { return m_Replaying; }
    // Whether a recording may hold `line`: a command of this session that acts on the game (input,
    // presses, the sandboxes' answers, a run begun with its seed); false, with the reason, for any other
    // (one that only looks, writes files or ends the program, or none at all).
    bool Replayable(const std::string& line, std::string& why) const;
    // Adds fields to what "status" answers; providers run in the order they were added.
    void AddStatusProvider(StatusProvider provider);
    Json::Value Status() const;

    // Reads and runs commands until one needs frames. False when the session is over (quit or end of input).
    bool BeforeFrame();
    void AfterFrame();
    // Runs one line now and answers it; for tests and for callers with their own input.
    void Execute(const std::string& line);
    // A command waits for its frames; the session has ended (quit).
    bool WaitsForFrames() const { return m_FramesLeft > 0; }
    bool Finished() const { return m_Finished; }

    Engine& GetEngine() const { return m_Engine; }
    uint64_t& LogCursor() { return m_LogCursor; }

private:
    void Answer(const CommandResult& result);
    Json::Value Help() const;
    // Splits and runs one line; none for a blank one. `kind` and `name` are the command's.
    std::optional<CommandResult> Run(const std::string& line, Kind& kind, std::string& name, bool replaying = false);

    struct Command {
        std::string usage;
        Handler handler;
        Kind kind;
    };

    Engine& m_Engine;
    std::istream& m_Input;
    std::ostream& m_Output;
    std::map<std::string, Command> m_Commands;
    std::vector<StatusProvider> m_StatusProviders;
    int m_FramesLeft = 0;
    CommandResult m_Waiting;
    bool m_Finished = false;
    uint64_t m_LogCursor = 0;
    ActObserver m_ActObserver;
    std::string m_ActRefusal;
    bool m_Replaying = false;
};

// The commands of the engine itself: frames, seconds, tree, prefs, log, status, help, quit; and,
// until their facilities exist, error answers for the commands of input, UI, SDK and rendering.
void RegisterCoreCommands(AutomationSession& session);

} // namespace platform
