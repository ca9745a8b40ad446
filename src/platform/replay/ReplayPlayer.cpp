/*
 * Feeds a recording back to the engine one frame at a time. Listen has to come before Begin,
 * because commands are skipped while no session is set. After Begin, the caller runs a frame with
 * NextDelta and calls AfterFrame, as long as HasFrames holds. m_Next is the frame about to run,
 * and it is shared by all of these steps.
 */
#include "replay/ReplayPlayer.h"

#include "automation/AutomationSession.h"
#include "core/Digest.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "sdk/RecordableWebClient.h"
#include "window/WindowBackend.h"

namespace platform {

ReplayPlayer::ReplayPlayer(Engine& engine, ReplayRecording recording, StateDigest digest)
    : m_Engine(engine), m_Recording(std::move(recording)), m_Digest(std::move(digest)) {}

void ReplayPlayer::Listen(AutomationSession& commands, WindowBackend* window, RecordableWebClient* web) {
    m_Commands = &commands;
    m_Web = web;
    // The player's own clicks and keys would make another run.
    if (window) window->SetEventSink([](const WindowEvent&) {});
}

void ReplayPlayer::Begin() {
    if (HasFrames()) HandOver(m_Recording.frames[m_Next]);
}

void ReplayPlayer::HandOver(const ReplayFrame& frame) {
    for (const ReplayEvent& event : frame.events) {
        switch (event.kind) {
        case ReplayEvent::Kind::Command:
            if (m_Commands) m_Commands->Replay(event.line);
            break;
        case ReplayEvent::Kind::Window: DeliverWindowEvent(m_Engine, event.window); break;
        case ReplayEvent::Kind::WebAnswer:
            if (m_Web) {
                m_Web->Answer(event.request, event.status, event.error);
            } else {
                Log::Error("The replay has a web answer, and this game has no web client to hand it to");
            }
            break;
        }
    }
}

bool ReplayPlayer::AfterFrame(std::string& error) {
    // Needs a frame left, as the index is not checked. Moving m_Next on here makes it the frame to
    // hand over next, and also the one-based number of the frame just run for the message below.
    const ReplayFrame& frame = m_Recording.frames[m_Next++];
    // Without a digest function the state counts as 0, which is also what the recorder writes when
    // it has none.
    uint64_t state = m_Digest ? m_Digest() : 0;
    if (state == frame.state) {
        if (HasFrames()) HandOver(m_Recording.frames[m_Next]);
        return true;
    }
    error = "the replay went another way at frame " + std::to_string(m_Next) + " of " +
            std::to_string(m_Recording.frames.size()) + ": the game's state is " + Digest::Hex(state) +
            " where the recording had " + Digest::Hex(frame.state);
    return false;
}

} // namespace platform
