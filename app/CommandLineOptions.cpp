#include "app/CommandLineOptions.h"

#include "platform/automation/CommandLine.h"

#include <cstdlib>
#include <limits>

namespace app {

std::string CommandLineUsage() {
    return "usage: vontels-runner [options]\n"
           "  --headless           run without a window or sound, at a fixed frame time\n"
           "  --script FILE|-      run automation commands from FILE or standard input\n"
           "  --data-dir DIR       keep the saved game and files in DIR\n"
           "  --seed N             seed the random generator\n"
           "  --frame-time S       seconds per headless frame (default 0.0333)\n"
           "  --frames N           stop after N frames\n"
           "  --audio auto|openal|null  sound output (auto: the sound card, none when headless)\n"
           "  --now YYYY-MM-DDTHH:MM:SS  start the game's clock at this local time (headless: 2026-06-01T12:00:00)\n"
           "  --scene NAME         start in the scene NAME (such as RenderDemo) instead of the first\n"
           "  --version            print the version\n"
           "  --help               print this text\n";
}

std::optional<CommandLineOptions> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLineOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--script") {
            const std::string* file = value();
            if (!file) return std::nullopt;
            options.script = *file;
        } else if (option == "--data-dir") {
            const std::string* directory = value();
            if (!directory) return std::nullopt;
            options.dataDirectory = *directory;
        } else if (option == "--seed") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            auto seed = platform::ParseWholeNumber(*text);
            if (!seed || *seed < std::numeric_limits<int32_t>::min() || *seed > std::numeric_limits<int32_t>::max()) {
                error = "--seed needs a 32-bit whole number, not \"" + *text + "\"";
                return std::nullopt;
            }
            options.seed = static_cast<int32_t>(*seed);
        } else if (option == "--frame-time") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            auto seconds = platform::ParseDecimal(*text);
            if (!seconds || *seconds <= 0.0 || *seconds > 1.0) {
                error = "--frame-time needs seconds above 0 and at most 1, not \"" + *text + "\"";
                return std::nullopt;
            }
            options.frameTime = static_cast<float>(*seconds);
        } else if (option == "--frames") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            auto frames = platform::ParseWholeNumber(*text);
            if (!frames || *frames < 0) {
                error = "--frames needs a whole number of frames, not \"" + *text + "\"";
                return std::nullopt;
            }
            options.frames = *frames;
        } else if (option == "--audio") {
            const std::string* backend = value();
            if (!backend) return std::nullopt;
            if (*backend != "auto" && *backend != "openal" && *backend != "null") {
                error = "--audio needs auto, openal or null, not \"" + *backend + "\"";
                return std::nullopt;
            }
            options.audio = *backend;
        } else if (option == "--now") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.now = platform::LocalDateTime::Parse(*text);
            if (!options.now) {
                error = "--now needs a local time as YYYY-MM-DDTHH:MM:SS, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (option == "--scene") {
            const std::string* name = value();
            if (!name) return std::nullopt;
            if (name->empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
            options.scene = *name;
        } else {
            error = "unknown option \"" + option + "\"";
            return std::nullopt;
        }
    }
    return options;
}

std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vontels-runner";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "vontels-runner";
    }
    return std::filesystem::current_path() / "vontels-runner-data";
}

} // namespace app
