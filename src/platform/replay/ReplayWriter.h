#pragma once

#include "core/Digest.h"
#include "replay/ReplayRecording.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

// Writes a run to a replay file as it goes: events as they come, one line per frame, a check every few
// frames and an end mark when closed. What comes before a check is kept and goes to disk with it, in
// one write, so that a program that stops short leaves a file that ends at a check and plays up to there. A file that can't be written stops the recording with one log line;
// the game goes on.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Creates (or replaces) the file and writes the header; false, with the reason, when it can't.
    bool Open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error);
    bool IsOpen() const { return m_Open; }
    const std::filesystem::path& Path() const { return m_Path; }

    void Add(const ReplayEvent& event);
    // The frame that just ran: its unscaled length and the digest of the state it left.
    void EndFrame(float delta, uint64_t state);
    // Writes the end mark and closes the file.
    void Close();
    uint64_t Frames() const { return m_Frames; }

    // One event as its line (without the line end).
    static std::string EventLine(const ReplayEvent& event);

private:
    void WriteLine(const std::string& line);
    void WriteCheck();
    void WriteBlock();

    std::filesystem::path m_Path;
    std::ofstream m_File;
    std::string m_Block;  // the lines since the last check, not written yet
    Digest m_Check;
    uint64_t m_Frames = 0;
    float m_LastDelta = -1.0f;
    bool m_Open = false;
};

} // namespace platform
