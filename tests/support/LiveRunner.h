#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The game program as a separate process driven one automation command at a time: each command's
// answer is read before the next is sent, so a test can kill the process at an exact point between two
// commands, as a phone's system or a crash would end an app.
class LiveRunner {
public:
    // Starts the program headless on `dataDirectory` with its script on standard input.
    LiveRunner(const std::filesystem::path& dataDirectory, std::vector<std::string> extraArguments = {});
    ~LiveRunner();
    LiveRunner(const LiveRunner&) = delete;
    LiveRunner& operator=(const LiveRunner&) = delete;

    // Sends one command and waits for its answer line; none when the program ended first (or did not
    // answer within the time limit, when it is killed).
    std::optional<std::string> Send(const std::string& command, std::chrono::seconds timeLimit = std::chrono::seconds(30));
    // Kills the program at once (SIGKILL) and reaps it.
    void Kill();
    // Closes its input and waits for it to end; its exit code, or -1 when it did not exit by itself.
    int Finish();
    bool Running() const { return m_Child > 0; }
    // The program's process id while it runs.
    pid_t Pid() const { return m_Child; }
    // What it wrote to standard error so far.
    const std::string& Errors() const { return m_Errors; }

private:
    std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);
    void Drain(int fd, std::string& into);
    // Collects the ended program; without `wait` one still running is killed first.
    int Reap(bool wait);

    pid_t m_Child = -1;
    int m_Input = -1;
    int m_Output = -1;
    int m_ErrorPipe = -1;
    std::string m_Pending;  // read from standard output, not yet a whole line
    std::string m_Errors;
};

} // namespace testing_support
