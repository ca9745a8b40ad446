#include "app/CommandLineOptions.h"

#include "platform/automation/CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

// Long options only (and -h); the ids are getopt_long's return values.
enum OptionId : int {
    k_Help = 'h',
    k_Headless = 256,
    k_Script,
    k_DataDir,
    k_Seed,
    k_FrameTime,
    k_Frames,
    k_Audio,
    k_Scene,
    k_Size,
    k_Fullscreen,
    k_Fps,
    k_RenderScale,
    k_Now,
    k_Record,
    k_Replay,
    k_Autopilot,
    k_Summary,
    k_Version,
};

const option k_Options[] = {
    {"headless", no_argument, nullptr, k_Headless},
    {"script", required_argument, nullptr, k_Script},
    {"data-dir", required_argument, nullptr, k_DataDir},
    {"seed", required_argument, nullptr, k_Seed},
    {"frame-time", required_argument, nullptr, k_FrameTime},
    {"frames", required_argument, nullptr, k_Frames},
    {"audio", required_argument, nullptr, k_Audio},
    {"scene", required_argument, nullptr, k_Scene},
    {"size", required_argument, nullptr, k_Size},
    {"screen", required_argument, nullptr, k_Size},  // the same: the name QA scripts know
    {"fullscreen", no_argument, nullptr, k_Fullscreen},
    {"fps", required_argument, nullptr, k_Fps},
    {"render-scale", required_argument, nullptr, k_RenderScale},
    {"now", required_argument, nullptr, k_Now},
    {"record", required_argument, nullptr, k_Record},
    {"replay", required_argument, nullptr, k_Replay},
    {"autopilot", no_argument, nullptr, k_Autopilot},
    {"summary", no_argument, nullptr, k_Summary},
    {"version", no_argument, nullptr, k_Version},
    {"help", no_argument, nullptr, k_Help},
    {nullptr, 0, nullptr, 0},
};

// Below this a float clock stops moving in a long run; above it a frame is longer than the game allows.
constexpr double k_MinFrameTime = 0.0001;
constexpr double k_MaxFrameTime = 1.0;
// Pixels along either side of a window or headless screen.
constexpr long long k_MinSide = 64;
constexpr long long k_MaxSide = 8192;

// "WIDTHxHEIGHT", both sides in range, and "@RATIO" after it for a screen of more than one pixel per
// point (1 to 4).
std::optional<ScreenSize> ParseSize(const std::string& value) {
    size_t cross = value.find_first_of("xX");
    if (cross == std::string::npos) return std::nullopt;
    size_t at = value.find('@');
    std::string_view sides = std::string_view(value).substr(0, at);
    auto width = platform::ParseWholeNumber(sides.substr(0, cross));
    auto height = platform::ParseWholeNumber(sides.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    for (long long side : {*width, *height}) {
        if (side < k_MinSide || side > k_MaxSide) return std::nullopt;
    }
    float ratio = 1.0f;
    if (at != std::string::npos) {
        auto parsed = platform::ParseDecimal(std::string_view(value).substr(at + 1));
        if (!parsed || *parsed < 1.0 || *parsed > 4.0) return std::nullopt;
        ratio = static_cast<float>(*parsed);
    }
    return ScreenSize{static_cast<int>(*width), static_cast<int>(*height), ratio};
}
// A window's frame cap: at least one frame a second, at most what a clock of milliseconds tells apart.
constexpr long long k_MaxFps = 1000;

// Gives the first table name with this id. --size and --screen share one, so messages about either
// say --size.
std::string NameOf(int id) {
    for (const option& entry : k_Options) {
        if (entry.name && entry.val == id) return std::string("--") + entry.name;
    }
    return "-" + std::string(1, static_cast<char>(id));
}

// Takes one option's value into `options`; false, with the reason, when the value is not one it takes.
bool Apply(int id, const std::string& value, CommandLineOptions& options, std::string& error) {
    std::string name = NameOf(id);
    auto refuse = [&](const std::string& wanted) {
        error = name + " needs " + wanted + ", not \"" + value + "\"";
        return false;
    };
    switch (id) {
    case k_Script:
        if (value.empty()) return refuse("a file, or - for standard input");
        options.script = value;
        return true;
    case k_DataDir:
        if (value.empty()) return refuse("a folder");
        options.dataDirectory = value;
        return true;
    case k_Seed: {
        auto seed = platform::ParseWholeNumber(value);
        if (!seed || *seed < std::numeric_limits<int32_t>::min() || *seed > std::numeric_limits<int32_t>::max()) {
            return refuse("a 32-bit whole number");
        }
        options.seed = static_cast<int32_t>(*seed);
        return true;
    }
    case k_FrameTime: {
        auto seconds = platform::ParseDecimal(value);
        if (!seconds || *seconds < k_MinFrameTime || *seconds > k_MaxFrameTime) {
            return refuse("seconds from 0.0001 to 1");
        }
        options.frameTime = static_cast<float>(*seconds);
        return true;
    }
    case k_Frames: {
        auto frames = platform::ParseWholeNumber(value);
        if (!frames || *frames < 0) return refuse("a whole number of frames");
        options.frames = *frames;
        return true;
    }
    case k_Audio:
        if (value != "auto" && value != "openal" && value != "null") return refuse("auto, openal or null");
        options.audio = value;
        return true;
    case k_Scene:
        if (value.empty()) return refuse("a scene name");
        options.scene = value;
        return true;
    case k_Size:
        options.size = ParseSize(value);
        if (!options.size) return refuse("WIDTHxHEIGHT in pixels, 64 to 8192 each (such as 1280x720), and @RATIO for pixels per point, 1 to 4 (1688x780@2)");
        return true;
    case k_Fps: {
        if (value == "uncapped") {
            options.fps = 0;
            return true;
        }
        auto fps = platform::ParseWholeNumber(value);
        if (!fps || *fps < 1 || *fps > k_MaxFps) return refuse("frames per second from 1 to 1000, or uncapped");
        options.fps = static_cast<int>(*fps);
        return true;
    }
    case k_RenderScale: {
        if (value == "auto") {
            options.renderScale = 0.0f;
            return true;
        }
        auto scale = platform::ParseDecimal(value);
        if (!scale || *scale < 0.5 || *scale > 1.0) return refuse("a share of the window's size from 0.5 to 1, or auto");
        options.renderScale = static_cast<float>(*scale);
        return true;
    }
    case k_Now:
        options.now = platform::LocalDateTime::Parse(value);
        if (!options.now) return refuse("a local time as YYYY-MM-DDTHH:MM:SS");
        return true;
    case k_Record:
        if (value.empty()) return refuse("a file");
        options.record = value;
        return true;
    case k_Replay:
        if (value.empty()) return refuse("a replay file");
        options.replay = value;
        return true;
    }
    error = "unknown option " + name;
    return false;
}

// What getopt_long refused, said plainly. `word` is the argument it stopped at.
std::string Refusal(int result, const std::string& word) {
    // The ':' result means a required value was missing, as when --frames is the last word. Where
    // there is no '=', find gives npos and substr keeps the whole word.
    if (result == ':') return word.substr(0, word.find('=')) + " needs a value";
    std::string name = word.substr(0, word.find('='));
    for (const option& entry : k_Options) {
        // getopt_long returns '?' both for an unknown name and for a flag that was given a value.
        // Finding the name among the flags tells them apart: --headless=1 becomes "--headless
        // takes no value".
        if (entry.name && name == std::string("--") + entry.name && entry.has_arg == no_argument) {
            return name + " takes no value";
        }
    }
    return "unknown option " + name;
}

} // namespace

std::string CommandLineUsage(const std::filesystem::path& saveFolder, const std::filesystem::path& documentation) {
    std::string text =
        "usage: vontels-runner [options]\n"
        "Vontels Runner: run down three lanes, jump and slide past what is in the way, collect coins.\n"
        "\n"
        "  --fullscreen         start fullscreen (F11 or Alt+Enter switch at any time)\n"
        "  --size WxH[@R]       the window's size in pixels (headless: the screen's, default 1280x720;\n"
        "                       @R: R pixels a point, as a phone's screen, such as 1688x780@2)\n"
        "  --screen WxH         the same\n"
        "  --fps N|uncapped     the window's frames per second (default: the game's own, 30)\n"
        "  --render-scale S|auto  draw the 3D scene at S (0.5 to 1) of the window's size; auto (the\n"
        "                       default, or the saved setting renderScale): smaller while frames are late\n"
        "  --data-dir DIR       keep the saved game and files in DIR\n"
        "  --headless           run without a window or sound, at a fixed frame time\n"
        "                       (with --script or --frames: something to do)\n"
        "  --script FILE|-      run automation commands from FILE or standard input\n"
        "  --seed N             seed the random generator\n"
        "  --frame-time S       seconds per headless frame, 0.0001 to 1 (default 0.0333)\n"
        "  --frames N           stop after N frames\n"
        "  --audio auto|openal|null  sound output (auto: the sound card, none when headless)\n"
        "  --now YYYY-MM-DDTHH:MM:SS  start the game's clock at this local time (headless: 2026-06-01T12:00:00)\n"
        "  --scene NAME         start in the scene NAME (such as RenderDemo) instead of the first\n"
        "  --record FILE        write the run to the replay FILE (a window game writes\n"
        "                       DATA_DIR/replays/last.replay unless told otherwise)\n"
        "  --replay FILE        play the replay FILE again, frame by frame (in the window, or\n"
        "                       headless with --headless); a --script may look on\n"
        "  --autopilot          a bot plays: it taps its way into runs and swipes its way down the track\n"
        "  --summary            at the end, say in a few lines what happened (distance, score, coins,\n"
        "                       hits, power-ups, where the game got to) with a picture of the last frame\n"
        "  --version            print the version\n"
        "  -h, --help           print this text\n"
        "Options take their value as the next word or after '=' (--frames=300).\n"
        "\n"
        "The saved game lives in " + saveFolder.string() + "\n"
        "(settings.json, and settings.json.bak as the previous good copy); --data-dir keeps it elsewhere.\n"
        "\n"
        "Automation: --script runs one command per line (frames, seconds, swipe, press, type, tree, status,\n"
        "prefs, screenshot, quit, ...) and answers each with one line of JSON; the command \"help\" lists\n"
        "them all. For example:\n"
        "  printf 'seconds 3\\nbegin-run 7\\nseconds 20\\nstatus\\nquit\\n' | vontels-runner --headless --script -\n";
    if (!documentation.empty()) {
        text += "The commands are described in " + (documentation / "docs" / "automation.md").string() + ",\n"
                "with example scripts in " + (documentation / "examples").string() + "; see also vontels-runner(6).\n";
    } else {
        text += "The commands are described in docs/automation.md of the game's source.\n";
    }
    return text;
}

// `arguments` must not hold the program's name, since one is put in front here. When an option is
// repeated, the later value replaces the earlier one.
std::optional<CommandLineOptions> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLineOptions options;
    // getopt_long wants a C argument vector; it is not changed ('+': no reordering).
    std::vector<std::string> words(arguments);
    // getopt_long starts at index 1, so slot 0 needs some word. It doesn't write to the strings,
    // which is what makes the const_cast acceptable.
    std::vector<char*> argv{const_cast<char*>("vontels-runner")};
    // These pointers lead into the strings of `words`, so that vector must not grow or change
    // until the scan is over.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The closing null is not counted: two arguments make four entries and an argc of 3.
    int argc = static_cast<int>(argv.size()) - 1;

    // Records which options were typed, because the values can't tell: a frameTime of 1/30 may be
    // the default or the user's own. The --replay checks need the difference.
    std::vector<int> given;
    optind = 0;  // a fresh scan (GNU): the parser keeps state between calls
    opterr = 0;  // its messages are ours to write
    for (;;) {
        // The '+' stops the scan at the first word that is not an option. The ':' makes a missing
        // value come back as ':' where it would otherwise be '?'.
        int result = getopt_long(argc, argv.data(), "+:h", k_Options, nullptr);
        if (result == -1) break;
        // optind has already moved on, so this is the last word consumed: the option itself, or
        // its value when that was a word of its own. It is used just for the refusal.
        std::string word = argv[optind - 1];
        if (result == '?' || result == ':') {
            error = Refusal(result, word);
            return std::nullopt;
        }
        given.push_back(result);
        if (result == k_Headless) {
            options.headless = true;
        } else if (result == k_Autopilot) {
            options.autopilot = true;
        } else if (result == k_Summary) {
            options.summary = true;
        } else if (result == k_Help) {
            options.help = true;
        } else if (result == k_Fullscreen) {
            options.fullscreen = true;
        } else if (result == k_Version) {
            options.version = true;
        } else {
            // A value given as the next word that is itself an option is a forgotten value.
            bool separate = optarg == argv[optind - 1];
            std::string value = optarg;
            // `separate` compares pointers, not text: after "--frames 300" optarg is the whole
            // next word, after "--frames=300" it points past the '='. A single dash is let
            // through, so "--script -" and "--seed -7" work, while "--script --headless" is
            // stopped here.
            if (separate && value.rfind("--", 0) == 0) {
                error = NameOf(result) + " needs a value, but the next word is the option " + value +
                        " (for a value starting with --, write " + NameOf(result) + "=" + value + ")";
                return std::nullopt;
            }
            if (!Apply(result, value, options, error)) return std::nullopt;
        }
    }
    // Words left over mean the scan stopped early. In "--headless foo --frames 3" it stops at foo,
    // and --frames is not looked at.
    if (optind < argc) {
        error = std::string("unexpected argument \"") + argv[optind] + "\" (options start with --)";
        return std::nullopt;
    }
    // Leaves before the combination checks, so "--headless --help" prints the help and doesn't
    // complain that there is nothing to do.
    if (options.help || options.version) return options;
    if (!options.replay.empty()) {
        // A replay brings what its run was begun with.
        for (int id : {k_Seed, k_FrameTime, k_Now, k_Scene, k_Size, k_Record, k_Autopilot}) {
            // What counts is that the option was typed, not its value: --frame-time is refused
            // beside --replay even when it repeats the default.
            if (std::find(given.begin(), given.end(), id) != given.end()) {
                error = NameOf(id) + " can't go with --replay: the replay plays with what its run was recorded with";
                return std::nullopt;
            }
        }
        if (std::find(given.begin(), given.end(), k_DataDir) != given.end()) {
            error = "--data-dir can't go with --replay: a replay plays in a folder of its own, from the saved game it "
                    "recorded";
            return std::nullopt;
        }
        // Skips the check below, since a headless replay already has something to do. --script,
        // --frames, --audio, --fps and --fullscreen remain allowed beside --replay.
        return options;
    }
    // Tests whether a frame limit was given, not whether it is above zero, so --frames 0 satisfies
    // it.
    if (options.headless && options.script.empty() && !options.frames) {
        error = "--headless has nothing to do: give it --script FILE (or - for standard input) or --frames N";
        return std::nullopt;
    }
    return options;
}

// A variable that is set but empty counts as missing, so the next choice is tried. The path is
// only put together here; no folder is made.
std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vontels-runner";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "vontels-runner";
    }
    return std::filesystem::current_path() / "vontels-runner-data";
}

} // namespace app
