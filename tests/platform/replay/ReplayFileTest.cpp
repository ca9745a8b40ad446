/*
 * Checks that a recorded run survives being written to a file and read back, and that a damaged,
 * cut or foreign file is refused with a reason. One sample run feeds most tests: it goes through
 * the writer into a temporary file, comes back as text, and is handed to the reader either whole
 * or with a change made to it. The text is made of lines, with a check after every fixed number of
 * frames and an end mark written on closing. How much of an unfinished file can be played depends
 * on those two.
 */
#include "replay/BuildIdentity.h"
#include "replay/ReplayReader.h"
#include "replay/ReplayWriter.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace platform;

namespace {

WindowEvent Touch(WindowEvent::Kind kind, int finger, float x, float y) {
    WindowEvent event;
    event.kind = kind;
    event.finger = finger;
    event.position = {x, y};
    return event;
}

WindowEvent Typed(std::string text) {
    WindowEvent event;
    event.kind = WindowEvent::Kind::Text;
    event.text = std::move(text);
    return event;
}

// A short run of every kind of event, frames of changing length and more frames than one check covers.
struct Written {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
};

Written SampleRun() {
    Written run;
    run.header.build = "0123abcd";
    run.header.version = "9.9.9";
    run.header.run = Json::Value{{"seed", 7}, {"scene", ""}};
    // The length is given because the text holds a zero byte, where a plain literal would end: 14
    // characters of JSON, a line end, the zero and 0xff make 17. File contents have to come back
    // byte for byte.
    run.header.files["settings.json"] = std::string("{\"coins\":\"12\"}\n\0\xff", 17);
    // Two full check intervals and 7 frames more, so that an unclosed file has frames after its
    // last check to lose.
    for (int i = 0; i < ReplayFormat::k_CheckInterval * 2 + 7; ++i) {
        ReplayFrame frame;
        // Every third frame lasts a thirtieth of a second and the others differ a little from one
        // another, so frames that were swapped or rounded would show.
        frame.delta = i % 3 == 0 ? 1.0f / 30.0f : 0.0171f + static_cast<float>(i) * 1e-5f;
        // The product wraps around in 64 bits, but the multiplier is odd, so no two frames get the
        // same state.
        frame.state = 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(i + 1);
        if (i == 2) frame.events.push_back(ReplayEvent::Command("begin-run 7 --mode \"limited:50\""));
        if (i == 3) {
            frame.events.push_back(ReplayEvent::Window(Touch(WindowEvent::Kind::TouchDown, 0, 640.5f, 0.1f)));
            frame.events.push_back(ReplayEvent::Window(Touch(WindowEvent::Kind::TouchUp, 3, 1.0e-7f, 719.99f)));
            frame.events.push_back(ReplayEvent::Window(Typed("Zoë \"quoted\" \\ tab\t")));
        }
        if (i == 40) frame.events.push_back(ReplayEvent::WebAnswer(5, 404, "Not found: \"/check\""));
        run.frames.push_back(std::move(frame));
    }
    return run;
}

std::string WriteToText(const Written& run, bool close) {
    testing_support::TempDirectory folder;
    std::filesystem::path file = folder.Path() / "run.replay";
    {
        ReplayWriter writer;
        std::string error;
        EXPECT_TRUE(writer.Open(file, run.header, error)) << error;
        for (const ReplayFrame& frame : run.frames) {
            // Events belong to the frame that the next EndFrame closes, so they have to be added
            // before it.
            for (const ReplayEvent& event : frame.events) writer.Add(event);
            writer.EndFrame(frame.delta, frame.state);
        }
        if (close) writer.Close();
        // Left open, the file is as a program that stopped here left it: up to the last check.
        if (!close) std::filesystem::copy_file(file, folder.Path() / "cut.replay");
    }
    // Opened as binary so that the line ends and the odd bytes arrive unchanged. The tests count
    // offsets in this text.
    std::ifstream input(close ? file : folder.Path() / "cut.replay", std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

std::optional<ReplayRecording> ReadText(const std::string& text, std::string& error) {
    std::istringstream input(text);
    return ReplayReader::Read(input, error);
}

TEST(ReplayFileTest, ARunReadsBackAsItWasWritten) {
    Written run = SampleRun();
    std::string error;
    auto read = ReadText(WriteToText(run, true), error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->complete);
    EXPECT_EQ(read->header.build, run.header.build);
    EXPECT_EQ(read->header.version, run.header.version);
    EXPECT_EQ(read->header.run, run.header.run);
    EXPECT_EQ(read->header.files, run.header.files);
    ASSERT_EQ(read->frames.size(), run.frames.size());
    for (size_t i = 0; i < run.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->frames[i].delta, run.frames[i].delta);
        EXPECT_EQ(read->frames[i].state, run.frames[i].state);
        ASSERT_EQ(read->frames[i].events.size(), run.frames[i].events.size());
        for (size_t e = 0; e < run.frames[i].events.size(); ++e) {
            // Compares events by the line each would be written as. A field missing from that line
            // would go unnoticed, so some values are also read directly below.
            EXPECT_EQ(ReplayWriter::EventLine(read->frames[i].events[e]), ReplayWriter::EventLine(run.frames[i].events[e]));
        }
    }
    const WindowEvent& typed = read->frames[3].events[2].window;
    EXPECT_EQ(typed.text, "Zoë \"quoted\" \\ tab\t");
    // Compared exactly, not nearly: a very small number must not lose digits on its way through
    // text.
    EXPECT_EQ(read->frames[3].events[1].window.position.x, 1.0e-7f);
}

// A program that stopped while recording leaves the frames up to its last check, and no end mark: what
// came after the check never reached the disk. A file that ends anywhere else was cut off, and says
// after which frame.
TEST(ReplayFileTest, AFileWithoutItsEndPlaysUpToItsLastCheckAndOneCutElsewhereIsRefused) {
    Written run = SampleRun();
    std::string text = WriteToText(run, false);
    std::string error;
    auto read = ReadText(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_FALSE(read->complete);
    // The 7 frames after the second check are gone, and those before it are all there.
    EXPECT_EQ(read->frames.size(), static_cast<size_t>(ReplayFormat::k_CheckInterval * 2));
    // The search starts before the final line end and finds the one ahead of it, so the two
    // characters are the start of the last line: a check.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 2), "k ");

    const std::string whole = WriteToText(run, true);
    // Gives the offset just after the line of a frame, counted from 0. After frameEnd(40) there
    // are 41 whole frames, and 4 bytes less breaks the last of them and leaves 40.
    auto frameEnd = [&whole](int frame) {
        size_t at = 0;
        for (int i = 0; i <= frame; ++i) at = whole.find("\nf ", at + 1);
        return whole.find('\n', at + 1) + 1;
    };
    // The unclosed text is the beginning of the closed one, so its length marks the second check
    // in both. A cut inside that check still reports every frame before it, since their own lines
    // are whole.
    const struct {
        const char* name;
        size_t length;
        int frame;
    } cuts[] = {
        {"inside the last check", text.size() - 5, ReplayFormat::k_CheckInterval * 2},
        {"after a frame", frameEnd(40), 41},
        {"inside a frame's line", frameEnd(40) - 4, 40},
        {"after the header", whole.find('\n', whole.find("\nh ") + 1) + 1, 0},
        {"inside the end mark", whole.size() - 3, static_cast<int>(run.frames.size())},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        EXPECT_FALSE(ReadText(whole.substr(0, cut.length), error));
        // Searching backwards from position 0 can only match at the very start, so this tests how
        // the message begins.
        EXPECT_EQ(error.rfind("it is cut off after frame " + std::to_string(cut.frame) + ":", 0), 0u) << error;
    }
}

// A file that went through Windows has CR LF line ends: its lines are the same lines, its checks hold.
TEST(ReplayFileTest, WindowsLineEndsReadAsLineEnds) {
    Written run = SampleRun();
    std::string text = WriteToText(run, true);
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string error;
    auto read = ReadText(crlf, error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->complete);
    EXPECT_EQ(read->frames.size(), run.frames.size());
    EXPECT_EQ(read->frames[3].events[2].window.text, "Zoë \"quoted\" \\ tab\t");
}

// Every event knows its line in the file, so that what refuses one can say where it stands.
TEST(ReplayFileTest, EventsKnowTheirLine) {
    std::string text = WriteToText(SampleRun(), true);
    std::string error;
    auto read = ReadText(text, error);
    ASSERT_TRUE(read) << error;
    const ReplayEvent& begin = read->frames[2].events[0];
    std::istringstream lines(text);
    std::string line;
    // Line numbers count from 1: this passes over the lines before the event, and the next read
    // gets its own.
    for (size_t n = 1; n < begin.lineNumber; ++n) std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line, "c \"begin-run 7 --mode \\\"limited:50\\\"\"");
}

TEST(ReplayFileTest, OtherFilesAndDamagedOnesAreRefusedWithTheReason) {
    std::string good = WriteToText(SampleRun(), true);
    // Finds the first place of a marker, so the frame cases damage the first frame's line and "
    // 1\n" hits the format number ahead of all else.
    auto at = [&good](const std::string& marker) { return good.find(marker); };
    struct Case {
        const char* name;
        std::function<std::string()> make;
        const char* says;
    };
    const std::vector<Case> cases{
        {"empty", [] { return std::string(); }, "not a replay"},
        {"another program's text", [] { return std::string("{\"coins\":3}\n"); }, "not a replay"},
        {"a later format", [&] { return std::string(good).replace(at(" 1\n"), 3, " 2\n"); }, "format 2"},
        {"a flipped byte in the header", [&] { std::string s = good; s[at("9.9.9")] = '8'; return s; }, "check"},
        {"a flipped byte in an event", [&] { std::string s = good; s[at("begin-run 7") + 10] = '8'; return s; }, "check"},
        {"a flipped byte in a frame", [&] { std::string s = good; s[at("\nf ") + 3] ^= 1; return s; }, "damaged"},
        {"a frame dropped", [&] { std::string s = good; size_t f = at("\nf "); return s.erase(f, s.find('\n', f + 1) - f); }, "check"},
        {"a line that is no line", [&] { std::string s = good; return s.insert(at("\nf ") + 1, "zz top\n"); }, "not a line"},
        {"a frame without a digest", [&] { std::string s = good; return s.insert(at("\nf ") + 1, "f nope\n"); }, "digest"},
        {"something after the end", [&] { return good + "f 0000000000000000\n"; }, "follows its end"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::string error;
        EXPECT_FALSE(ReadText(test.make(), error));
        // Looks only for a telling word, so the rest of the message may change.
        EXPECT_NE(error.find(test.says), std::string::npos) << error;
    }
}

TEST(ReplayFileTest, AReplayOfAnotherBuildIsRefusedByName) {
    ReplayHeader header;
    header.build = "aaaaaaaaaaaaaaaaaaaa";
    header.version = "0.1.0";
    std::string error;
    EXPECT_TRUE(ReplayReader::SameBuild(header, header.build, "0.1.0", error));
    // The version is the same and only the build differs, so an equal version is not enough to
    // accept a replay.
    EXPECT_FALSE(ReplayReader::SameBuild(header, "bbbbbbbbbbbbbbbbbbbb", "0.1.0", error));
    EXPECT_NE(error.find("another build"), std::string::npos) << error;
    // Twelve characters of the recorded build are enough here, so the message may shorten the id.
    EXPECT_NE(error.find("aaaaaaaaaaaa"), std::string::npos) << error;
    // This program has a build id of its own to compare with: the linker gave it one.
    EXPECT_EQ(BuildIdentity::ProgramBuildId().size(), 40u);
}

TEST(ReplayFileTest, AFileThatCantBeReadSaysWhy) {
    testing_support::TempDirectory folder;
    std::string error;
    // Larger than any recording: refused by its size, without a byte of it read.
    std::filesystem::path huge = folder.Path() / "huge.replay";
    std::ofstream(huge).close();
    // Growing the file by its size alone spares the test from writing 256 MB. The one byte over
    // the limit is rounded up, hence the 257 in the message.
    std::filesystem::resize_file(huge, ReplayFormat::k_MaxFileBytes + 1);
    EXPECT_FALSE(ReplayReader::Read(huge, error));
    EXPECT_EQ(error, "it is 257 MB, larger than any replay the game records (256 MB at most)");
    EXPECT_FALSE(ReplayReader::Read(folder.Path() / "missing.replay", error));
    EXPECT_EQ(error, "there is no such file");
    EXPECT_FALSE(ReplayReader::Read(folder.Path(), error));
    EXPECT_EQ(error, "it is not a file");
    ReplayWriter writer;
    // The writer doesn't create the missing folder. It fails on opening, before any frame could be
    // recorded for nothing.
    EXPECT_FALSE(writer.Open(folder.Path() / "no-such-folder" / "run.replay", ReplayHeader{}, error));
    EXPECT_NE(error.find("can't be written"), std::string::npos) << error;
}

} // namespace
