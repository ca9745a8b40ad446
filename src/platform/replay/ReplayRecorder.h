#pragma once

#include "replay/ReplayWriter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

class AutomationSession;
class Engine;
class RecordableWebClient;
class WindowBackend;

// Records a run as it is played: listens to where input comes from (the automation commands that act,
// the window's events, the web answers) and writes each with the frame it came before, and after every
// frame its length and the digest of the game's state.
class ReplayRecorder {
public:
    using StateDigest = std::function<uint64_t()>;

    ReplayRecorder(Engine& engine, StateDigest digest);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool Start(const std::filesystem::path& file, const ReplayHeader& header, std::string& error);
    // Each source may be none.
    void Listen(AutomationSession* session, WindowBackend* window, RecordableWebClient* web);
    // After each frame.
    void EndFrame();
    // Marks the end and closes the file; the sources are left alone.
    void Finish();
    const ReplayWriter& Writer() const { return m_Writer; }

private:
    Engine& m_Engine;
    StateDigest m_Digest;
    ReplayWriter m_Writer;
};

} // namespace platform
