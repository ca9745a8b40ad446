#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Runs the game program as a separate process: the script goes to its standard input, and what it
// writes comes back once it has ended (or was killed after the time limit).
class RunnerProcess {
public:
    struct Result {
        int exitCode = -1;               // -1 when it did not end by itself
        std::vector<std::string> lines;  // standard output, one entry per line
        std::string errors;              // standard error
    };

    // Changes to the environment the program gets: a variable set to a value, or removed (none).
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    static Result Run(const std::vector<std::string>& arguments, const std::string& script,
                      std::chrono::seconds timeLimit = std::chrono::seconds(60), const Environment& environment = {});
    // The same with another program (an installed copy of the game, a tool), started in
    // `workingDirectory` unless that is empty.
    static Result RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::string& script, std::chrono::seconds timeLimit,
                             const Environment& environment = {}, const std::filesystem::path& workingDirectory = {});
    // A program started with pipes to its standard input, output and error (the caller's to close).
    struct Started {
        pid_t pid = -1;  // -1 when it could not be started
        int input = -1;
        int output = -1;
        int errors = -1;
    };
    static Started Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const Environment& environment = {}, const std::filesystem::path& workingDirectory = {});
    // The usual automation run: headless, script on standard input, saves in `dataDirectory`.
    static Result RunScript(const std::filesystem::path& dataDirectory, const std::string& script,
                            std::vector<std::string> extraArguments = {});
};

} // namespace testing_support
