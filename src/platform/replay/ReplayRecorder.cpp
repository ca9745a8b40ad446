/*
 * Connects the sources of input to a ReplayWriter. Start opens the file and Listen hooks the
 * sources; what comes in while the writer is closed is not recorded. EndFrame then completes the
 * frame that the events before it belong to.
 */
#include "replay/ReplayRecorder.h"

#include "automation/AutomationSession.h"
#include "core/Engine.h"
#include "sdk/RecordableWebClient.h"
#include "window/WindowBackend.h"

namespace platform {

ReplayRecorder::ReplayRecorder(Engine& engine, StateDigest digest) : m_Engine(engine), m_Digest(std::move(digest)) {}

ReplayRecorder::~ReplayRecorder() { Finish(); }

bool ReplayRecorder::Start(const std::filesystem::path& file, const ReplayHeader& header, std::string& error) {
    return m_Writer.Open(file, header, error);
}

void ReplayRecorder::Listen(AutomationSession* session, WindowBackend* window, RecordableWebClient* web) {
    // The callbacks hold this recorder and Finish doesn't remove them, so it must outlive the
    // sources' use of them.
    if (session) session->SetActObserver([this](const std::string& line) { m_Writer.Add(ReplayEvent::Command(line)); });
    if (window) {
        Engine& engine = m_Engine;
        window->SetEventSink([this, &engine](const WindowEvent& event) {
            // The sink takes the place of direct delivery, so it has to pass the event on to the
            // engine itself, once it is recorded.
            m_Writer.Add(ReplayEvent::Window(event));
            DeliverWindowEvent(engine, event);
        });
    }
    if (web) {
        web->SetObserver([this](uint64_t request, long status, const std::string& error) {
            m_Writer.Add(ReplayEvent::WebAnswer(request, status, error));
        });
    }
}

void ReplayRecorder::EndFrame() { m_Writer.EndFrame(m_Engine.Time().unscaledDelta, m_Digest ? m_Digest() : 0); }

void ReplayRecorder::Finish() { m_Writer.Close(); }

} // namespace platform
