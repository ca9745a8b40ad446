#pragma once

#include "replay/ReplayRecording.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class AutomationSession;
class Engine;
class RecordableWebClient;
class WindowBackend;

// Plays a recorded run again: between two frames it hands the game what came in there in the recording
// (the acting commands through an automation session, the window's events to the systems, the web
// answers to the web client), gives the next frame its recorded length and, once it has run, compares
// the digest of the game's state with the recording's. What comes in between two frames is handed over
// as soon as the frame before has run, so that whatever looks on between them (a script's status) sees
// it all. A window that shows the replay keeps its own input to itself.
class ReplayPlayer {
public:
    using StateDigest = std::function<uint64_t()>;

    ReplayPlayer(Engine& engine, ReplayRecording recording, StateDigest digest);

    // `commands` runs the recorded commands; `window` and `web` may be none.
    void Listen(AutomationSession& commands, WindowBackend* window, RecordableWebClient* web);
    bool HasFrames() const { return m_Next < m_Recording.frames.size(); }
    // Hands over what came in before the first frame.
    void Begin();
    // The length to run the next frame with.
    float NextDelta() const { return m_Recording.frames[m_Next].delta; }
    // Checks the state the frame left, then hands over what came in before the next one; false, with
    // where and how, once the state is not the recording's.
    bool AfterFrame(std::string& error);

    uint64_t FramesPlayed() const { return m_Next; }
    const ReplayRecording& Recording() const { return m_Recording; }
    // The digest the recording had after its last frame.
    uint64_t FinalState() const { return m_Recording.frames.empty() ? 0 : m_Recording.frames.back().state; }

private:
    void HandOver(const ReplayFrame& frame);

    Engine& m_Engine;
    ReplayRecording m_Recording;
    StateDigest m_Digest;
    AutomationSession* m_Commands = nullptr;
    RecordableWebClient* m_Web = nullptr;
    size_t m_Next = 0;
};

} // namespace platform
