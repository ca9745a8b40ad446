#pragma once

#include "settings/Json.h"
#include "window/WindowEvent.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// What a recorded run begins from: the build that recorded it, what the program needs to begin the same
// run (its options, the clock's start, the sandboxes' keys: the program's own record), and the files of
// the data folder the run read (the saved game), by path within the folder.
struct ReplayHeader {
    std::string build;    // the recording program's build id
    std::string version;  // the recording program's version
    Json::Value run = Json::Value::object();
    std::map<std::string, std::string> files;  // contents, any bytes
};

// One thing that came into the game between two frames.
struct ReplayEvent {
    enum class Kind { Command, Window, WebAnswer };

    Kind kind = Kind::Command;
    std::string line;       // Command: an automation line that acted, as written
    WindowEvent window;     // Window
    uint64_t request = 0;   // WebAnswer: the n-th web request of the run
    long status = 0;
    std::string error;
    size_t lineNumber = 0;  // where a file held it (1 for its first line); 0 when not read from one

    static ReplayEvent Command(std::string line);
    static ReplayEvent Window(WindowEvent event);
    static ReplayEvent WebAnswer(uint64_t request, long status, std::string error);
};

// One frame: what came in before it, how long it was (unscaled seconds), and the digest of the game's
// state once it had run.
struct ReplayFrame {
    std::vector<ReplayEvent> events;
    float delta = 0.0f;
    uint64_t state = 0;
};

// A whole recorded run, as read back.
struct ReplayRecording {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    // The end mark was there: the run was recorded to its end (else the program recording it stopped
    // between two checks, and it ends at the last one).
    bool complete = false;
};

// The file's layout, shared by the writer and the reader: a first line naming the format and its
// version, a header line, then one line per event and per frame, a check line (a digest of every byte
// before it) every k_CheckInterval frames, and an end line with the frame count and the last check.
// What comes between two checks reaches the disk in one write, ending with its check: a program that
// stops while recording leaves a file that ends at a check, and a file that ends anywhere else was cut.
struct ReplayFormat {
    static constexpr const char* k_Magic = "vontels-runner replay";
    static constexpr int k_Version = 1;
    static constexpr int k_CheckInterval = 30;
    // No recording comes near this (an hour of play is a few megabytes, the saved game at most 32 more).
    static constexpr uintmax_t k_MaxFileBytes = uintmax_t{256} << 20;
};

} // namespace platform
