/*
 * Turns a replay file into a ReplayRecording held in memory, or refuses it with a reason. The path
 * overload of Read judges the file's kind and size, opens it and passes the stream to the other
 * overload, which runs a Parser made for that one file. Run takes the magic line and the header,
 * then gathers events in a pending frame until a frame line closes it. Each line comes through
 * Next, which also feeds the running digest that check lines are compared with, so nothing else
 * may read from the stream.
 */
#include "replay/ReplayReader.h"

#include "automation/CommandLine.h"
#include "core/Digest.h"
#include "core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>

namespace platform {

namespace {

// Lines longer than this are not ours (the header with a large saved game stays far below it).
constexpr size_t k_MaxLine = 64u << 20;

// Rounds up, so a file one byte over the 256 MB limit is reported as 257 MB and not as the limit
// itself.
std::string Megabytes(uintmax_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB"; }

// The inverse of the writer's HexBytes: two lower-case digits make a byte, so "4a" gives 4 * 16 +
// 10 = 74. An odd length or any other character, capitals included, gives nothing; an empty text
// gives no bytes, which stands for an empty file.
std::optional<std::string> UnHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = digit(hex[i]);
        int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Takes exactly 16 lower-case digits, which fill 64 bits without overflowing.
std::optional<uint64_t> ReadHex64(const std::string& word) {
    if (word.size() != 16) return std::nullopt;
    uint64_t value = 0;
    for (char c : word) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return value;
}

// The JSON form keeps line ends and quotes escaped, so a text fits on one line of the file. JSON
// of another type, such as a number, is refused.
std::optional<std::string> ReadQuoted(const std::string& text) {
    auto value = Json::Parse(text);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Reads the file line by line, keeping the digest of what it has read.
class Parser {
public:
    // Both references must outlive the parser. Run moves the header out and never resets the
    // digest or the line count, so a parser serves one run.
    Parser(std::istream& input, std::string& error) : m_Input(input), m_Error(error) {}

    std::optional<ReplayRecording> Run() {
        std::string line;
        if (!Next(line) || line.rfind(ReplayFormat::k_Magic, 0) != 0) return Fail("it is not a replay of Vontels Runner");
        std::string version = line.substr(std::strlen(ReplayFormat::k_Magic));
        // The remainder keeps its leading space: for format 1 it must be exactly " 1".
        if (version != " " + std::to_string(ReplayFormat::k_Version)) {
            return Fail("it is a replay of format" + version + ", and this build plays format " +
                        std::to_string(ReplayFormat::k_Version));
        }
        if (!Next(line) || line.rfind("h ", 0) != 0 || !ReadHeader(line.substr(2))) return Damaged("its header is not whole");
        ReplayRecording recording;
        recording.header = std::move(m_Header);
        // Events come before the frame line they belong to, so they wait here until it is read.
        ReplayFrame pending;
        size_t checked = 0;  // frames covered by the last check
        bool haveDelta = false;
        bool atCheck = false;  // the last line read was a check
        while (Next(line)) {
            atCheck = false;
            if (line.size() < 2 || line[1] != ' ') return Damaged("\"" + Shown(line) + "\" is not a line of a replay");
            char kind = line[0];
            std::string rest = line.substr(2);
            if (kind == 'k' || kind == 'e') {
                // "k CHECK" or "e FRAMES CHECK"
                std::string word = rest;
                std::string count;
                if (kind == 'e') {
                    size_t space = rest.find(' ');
                    if (space == std::string::npos) return Damaged("its end is not whole");
                    count = rest.substr(0, space);
                    word = rest.substr(space + 1);
                }
                auto check = ReadHex64(word);
                // Next has already added this line to the digest, and a check can't cover itself:
                // m_Before is the value without it, as the writer took it.
                if (!check || *check != m_Before) return Damaged("what comes before it does not match its check");
                checked = recording.frames.size();
                atCheck = kind == 'k';
                if (kind == 'k') continue;
                auto frames = ParseWholeNumber(count);
                if (!frames || static_cast<size_t>(*frames) != recording.frames.size()) {
                    return Damaged("its end counts another number of frames");
                }
                recording.complete = true;
                if (Next(line)) return Damaged("something follows its end");
                break;
            }
            if (kind == 'f') {
                std::string error;
                auto words = SplitCommandLine(rest, error);
                if (!words || words->empty() || words->size() > 2) return Damaged("a frame line is not one");
                auto state = ReadHex64((*words)[0]);
                if (!state) return Damaged("a frame's state is not a digest");
                // The writer leaves out a length equal to that of the frame before: after a frame
                // of 0.02, a line with the state alone is 0.02 seconds long too.
                if (words->size() == 2) {
                    auto delta = ParseDecimal((*words)[1]);
                    if (!delta || !std::isfinite(*delta) || *delta < 0.0 || !FloatFromDouble(*delta, pending.delta)) {
                        return Damaged("a frame's length is not a number of seconds");
                    }
                    haveDelta = true;
                } else if (!haveDelta) {
                    return Damaged("its first frame has no length");
                }
                pending.state = *state;
                // Saved before the reset sets it back to 0, then put into the next pending frame,
                // which keeps it unless its own line gives another.
                float delta = pending.delta;
                recording.frames.push_back(std::move(pending));
                pending = ReplayFrame{};
                pending.delta = delta;
                continue;
            }
            std::optional<ReplayEvent> event = ReadEvent(kind, rest);
            if (!event) return Damaged("\"" + Shown(line) + "\" is not an event");
            event->lineNumber = m_Line;
            pending.events.push_back(std::move(*event));
        }
        // Next also returns false for a line it refuses, with the reason already set; without this
        // test that would pass for the end of the file.
        if (m_Broken) return std::nullopt;
        if (recording.complete) return recording;
        // A program that stopped while recording left whole blocks, each ending at its check: the run is
        // there up to the last one. A file that ends anywhere else lost what came after.
        if (!atCheck || m_Partial) {
            return Fail("it is cut off after frame " + std::to_string(recording.frames.size()) +
                        ": the file ends between two of its checks, before its end mark");
        }
        recording.frames.resize(checked);
        return recording;
    }

private:
    // False means the end of the input, an unfinished last line or a refused one; m_Partial and
    // m_Broken tell Run which.
    bool Next(std::string& line) {
        if (m_Broken || !std::getline(m_Input, line)) return false;
        // Every line written ends with a line end: one without is where the writing stopped.
        if (m_Input.eof()) {
            m_Partial = !line.empty();
            return false;
        }
        // A file that went through Windows ends its lines with CR LF; the checks are of the lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > k_MaxLine) {
            Damaged("a line is longer than any replay writes");
            return false;
        }
        // The order matters: the digest is taken before the line goes in. The line end is added as
        // a bare "\n" whatever the file had, because the writer's digest was made that way.
        m_Before = m_Check.Value();
        m_Check.Add(line).Add(std::string_view("\n"));
        ++m_Line;
        return true;
    }

    // Fills m_Header as it goes, so the header is whole only when this returns true. The run's
    // record is kept as JSON, checked only for being an object.
    bool ReadHeader(const std::string& text) {
        auto head = Json::Parse(text);
        if (!head || !head->is_object()) return false;
        if (!Json::Read(*head, "build", m_Header.build) || !Json::Read(*head, "version", m_Header.version)) return false;
        auto run = head->find("run");
        auto files = head->find("files");
        if (run == head->end() || !run->is_object() || files == head->end() || !files->is_object()) return false;
        m_Header.run = *run;
        for (auto file = files->begin(); file != files->end(); ++file) {
            if (!file->is_string()) return false;
            auto bytes = UnHex(file->get<std::string>());
            if (!bytes) return false;
            m_Header.files[file.key()] = std::move(*bytes);
        }
        return true;
    }

    // Mirrors ReplayWriter::EventLine. An unknown letter gives nothing, which Run reports as
    // damage.
    static std::optional<ReplayEvent> ReadEvent(char kind, const std::string& rest) {
        if (kind == 'c') {
            auto line = ReadQuoted(rest);
            // The JSON text could hold an escaped line end, but a command is a single automation
            // line.
            if (!line || line->find('\n') != std::string::npos) return std::nullopt;
            return ReplayEvent::Command(std::move(*line));
        }
        if (kind == 'w') {
            std::string error;
            auto window = WindowEvent::FromText(rest, error);
            if (!window) return std::nullopt;
            return ReplayEvent::Window(std::move(*window));
        }
        if (kind == 'n') {
            size_t first = rest.find(' ');
            // Without a first space the search must not go on, since npos + 1 wraps to 0. In `3
            // 200 ""` the spaces are at 1 and 5: the request is 3, the status the 3 characters
            // from 2, the error all from 6 on, so it may hold spaces itself.
            size_t second = first == std::string::npos ? first : rest.find(' ', first + 1);
            if (second == std::string::npos) return std::nullopt;
            auto request = ParseWholeNumber(rest.substr(0, first));
            auto status = ParseWholeNumber(rest.substr(first + 1, second - first - 1));
            auto error = ReadQuoted(rest.substr(second + 1));
            if (!request || *request < 0 || !status || !error) return std::nullopt;
            return ReplayEvent::WebAnswer(static_cast<uint64_t>(*request), static_cast<long>(*status), std::move(*error));
        }
        return std::nullopt;
    }

    static std::string Shown(const std::string& line) { return line.size() > 40 ? line.substr(0, 40) + "..." : line; }

    // Returns nothing so that Run can return the call itself. It replaces a reason already set,
    // where Damaged keeps it.
    std::optional<ReplayRecording> Fail(const std::string& why) {
        m_Error = why;
        m_Broken = true;
        return std::nullopt;
    }

    // Next may have given a more exact reason before Run calls this on its false, so the first one
    // stays.
    std::optional<ReplayRecording> Damaged(const std::string& why) {
        if (!m_Broken) m_Error = "it is damaged at line " + std::to_string(m_Line) + ": " + why;
        m_Broken = true;
        return std::nullopt;
    }

    std::istream& m_Input;
    std::string& m_Error;
    ReplayHeader m_Header;
    Digest m_Check;
    uint64_t m_Before = 0;  // the digest of every line before the current one
    size_t m_Line = 0;
    bool m_Broken = false;
    bool m_Partial = false;  // the file ends inside a line
};

} // namespace

// The size limit is not applied here, only to files given by path.
std::optional<ReplayRecording> ReplayReader::Read(std::istream& input, std::string& error) {
    return Parser(input, error).Run();
}

std::optional<ReplayRecording> ReplayReader::Read(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) {
        error = std::filesystem::exists(file, code) ? "it is not a file" : "there is no such file";
        return std::nullopt;
    }
    // Told by its size alone: nothing of a file this large is read.
    uintmax_t size = std::filesystem::file_size(file, code);
    if (!code && size > ReplayFormat::k_MaxFileBytes) {
        error = "it is " + Megabytes(size) + ", larger than any replay the game records (" +
                Megabytes(ReplayFormat::k_MaxFileBytes) + " at most)";
        return std::nullopt;
    }
    // Binary, so that the bytes reach Next unchanged; it deals with CR LF itself.
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        error = std::string("it can't be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    return Read(input, error);
}

// Only the whole build ids decide; the versions serve the message alone, which shows the first 12
// characters of each id.
bool ReplayReader::SameBuild(const ReplayHeader& header, const std::string& build, const std::string& version,
                             std::string& error) {
    if (header.build == build) return true;
    auto shortId = [](const std::string& id) { return id.empty() ? std::string("none") : id.substr(0, 12); };
    error = "it was recorded by another build of the game (" + header.version + ", build " + shortId(header.build) +
            "; this is " + version + ", build " + shortId(build) + "), whose frames would not play the same";
    return false;
}

} // namespace platform
