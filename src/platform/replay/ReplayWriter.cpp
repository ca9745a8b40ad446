/*
 * Appends a run to a replay file in whole blocks. Lines gather in m_Block and go into the running
 * digest as they come; the header and every k_CheckInterval-th frame end a block with a check, and
 * the block is then written and flushed at once. m_Open steers it all: Open sets it, Close or a
 * failed write clears it, and while it is false adding events or frames does nothing.
 */
#include "replay/ReplayWriter.h"

#include "core/Log.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::string HexBytes(const std::string& bytes) {
    static constexpr char k_Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // char may be signed: 0xe9 would be -23, and shifted it would index before the table. As
        // an unsigned byte it gives "e9".
        auto byte = static_cast<unsigned char>(c);
        hex += k_Digits[byte >> 4];
        hex += k_Digits[byte & 0xf];
    }
    return hex;
}

std::string Quoted(const std::string& text) { return Json::Write(Json::Value(text)); }

} // namespace

ReplayWriter::~ReplayWriter() { Close(); }

bool ReplayWriter::Open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error) {
    // Finishes a recording still open, with its end mark, before the state is reset.
    Close();
    m_Path = file;
    m_File.open(file, std::ios::binary | std::ios::trunc);
    if (!m_File) {
        error = file.string() + " can't be written: " + std::strerror(errno);
        return false;
    }
    m_Open = true;
    m_Block.clear();
    m_Check = Digest();
    m_Frames = 0;
    // No real length equals it, so the first frame writes its own, which the reader requires.
    m_LastDelta = -1.0f;
    Json::Value head = Json::Value::object();
    head["build"] = header.build;
    head["version"] = header.version;
    head["run"] = header.run;
    Json::Value files = Json::Value::object();
    for (const auto& [name, bytes] : header.files) files[name] = HexBytes(bytes);
    head["files"] = std::move(files);
    WriteLine(std::string(ReplayFormat::k_Magic) + " " + std::to_string(ReplayFormat::k_Version));
    WriteLine("h " + Json::Write(head));
    // Puts the header on disk at once: a run stopped before frame 30 still leaves a readable file,
    // with no frames. A failed write clears m_Open, which is tested next.
    WriteCheck();
    if (!m_Open) {
        error = file.string() + " can't be written";
        return false;
    }
    return true;
}

std::string ReplayWriter::EventLine(const ReplayEvent& event) {
    switch (event.kind) {
    case ReplayEvent::Kind::Command: return "c " + Quoted(event.line);
    case ReplayEvent::Kind::Window: return "w " + event.window.ToText();
    case ReplayEvent::Kind::WebAnswer:
        return "n " + std::to_string(event.request) + " " + std::to_string(event.status) + " " + Quoted(event.error);
    }
    return {};
}

void ReplayWriter::Add(const ReplayEvent& event) {
    if (m_Open) WriteLine(EventLine(event));
}

void ReplayWriter::EndFrame(float delta, uint64_t state) {
    if (!m_Open) return;
    std::string line = "f " + Digest::Hex(state);
    // The length only when it changes: a headless run's frames are all alike.
    if (delta != m_LastDelta) line += " " + Json::Write(Json::Float(delta));
    m_LastDelta = delta;
    WriteLine(line);
    if (++m_Frames % ReplayFormat::k_CheckInterval == 0) WriteCheck();
}

void ReplayWriter::Close() {
    if (!m_Open) return;
    // The digest is taken before WriteLine adds this line to it, as in WriteCheck, so it covers
    // only what comes before.
    WriteLine("e " + std::to_string(m_Frames) + " " + m_Check.Hex());
    WriteBlock();
    // WriteBlock has then already logged the failure and closed the file.
    if (!m_Open) return;
    m_File.close();
    if (!m_File) Log::Error("The replay {} could not be finished: {}", m_Path.string(), std::strerror(errno));
    m_Open = false;
}

void ReplayWriter::WriteLine(const std::string& line) {
    if (!m_Open) return;
    m_Check.Add(line).Add(std::string_view("\n"));
    m_Block += line;
    m_Block += '\n';
}

void ReplayWriter::WriteCheck() {
    if (!m_Open) return;
    WriteLine("k " + m_Check.Hex());
    WriteBlock();
}

void ReplayWriter::WriteBlock() {
    if (!m_Open) return;
    m_File.write(m_Block.data(), static_cast<std::streamsize>(m_Block.size()));
    // Without the flush the block could stay in the stream's buffer and be lost if the program
    // stops.
    m_File.flush();
    m_Block.clear();
    if (!m_File) {
        Log::Error("The replay {} can't be written any more ({}): the recording stops here", m_Path.string(),
                   std::strerror(errno));
        m_File.close();
        m_Open = false;
    }
}

} // namespace platform
