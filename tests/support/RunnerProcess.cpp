/*
 * Runs a program as a child process with its standard streams on pipes, and gathers its output
 * lines, error text and exit code. RunScript and Run only settle the program and its arguments;
 * RunProgram does the work, calling Start and then feeding and draining the pipes until both
 * outputs close or time runs out. Whoever calls Start directly owns the returned descriptors and
 * must wait for the child.
 */
#include "support/RunnerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {

// Blank lines inside the text are kept, but a final newline adds no empty line: "a\n\nb\n" gives
// "a", "" and "b". A last line without a newline is kept too.
void SplitLines(const std::string& text, std::vector<std::string>& lines) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

RunnerProcess::Result RunnerProcess::Run(const std::vector<std::string>& arguments, const std::string& script,
                                         std::chrono::seconds timeLimit, const Environment& environment) {
    return RunProgram(VR_RUNNER_PATH, arguments, script, timeLimit, environment);
}

RunnerProcess::Started RunnerProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                            const Environment& environment, const std::filesystem::path& workingDirectory) {
    Started started;
    int input[2], output[2], errors[2];
    // Failure is told by the untouched default value, which RunProgram recognises by a negative
    // pid.
    if (pipe(input) != 0 || pipe(output) != 0 || pipe(errors) != 0) return started;
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        // The originals must go once they are duplicated. If the child kept the write end of its
        // own input, it would never see the end of that input.
        for (int fd : {input[0], input[1], output[0], output[1], errors[0], errors[1]}) close(fd);
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) {
            std::perror("chdir");
            // Leaves without running the exit handlers or flushing the stream buffers copied from
            // the test process. The message from perror arrives through the error pipe.
            _exit(127);
        }
        // Changes are made on top of the inherited environment: an entry without a value removes
        // the variable.
        for (const auto& [name, value] : environment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // execv wants a null-terminated array of writable strings. The pointers lead into argv,
        // which must stay unchanged until the call, and the program is taken as a path, with no
        // search through PATH.
        std::vector<char*> pointers;
        for (std::string& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        execv(pointers[0], pointers.data());
        std::perror("execv");
        _exit(127);
    }
    // The parent gives up the child's ends. An output write end left open here would keep read
    // from reporting the end after the child has gone.
    close(input[0]);
    close(output[1]);
    close(errors[1]);
    if (child < 0) {
        for (int fd : {input[1], output[0], errors[0]}) close(fd);
        return started;
    }
    // Writing to a child that has closed its input would otherwise kill the test process; now
    // write fails with EPIPE instead. The setting holds for the whole process and stays.
    signal(SIGPIPE, SIG_IGN);
    return {child, input[1], output[0], errors[0]};
}

RunnerProcess::Result RunnerProcess::RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                                const std::string& script, std::chrono::seconds timeLimit,
                                                const Environment& environment, const std::filesystem::path& workingDirectory) {
    Result result;
    Started started = Start(program, arguments, environment, workingDirectory);
    if (started.pid < 0) {
        result.errors = "the program could not be started";
        return result;
    }
    pid_t child = started.pid;

    // Feed the script and drain both outputs together, so that neither side can block the other.
    fcntl(started.input, F_SETFL, O_NONBLOCK);
    // The pipe takes only as much as it has room for, so a long script goes in over several rounds
    // and this remembers how far it got.
    size_t written = 0;
    int writeFd = started.input;
    // With nothing to send, closing at once lets the child read the end of its input.
    if (script.empty()) {
        close(writeFd);
        writeFd = -1;
    }
    std::string out, err;
    auto deadline = std::chrono::steady_clock::now() + timeLimit;
    bool outOpen = true, errOpen = true;
    bool killed = false;
    // Ends when both outputs are closed, not when the child exits, so a descendant that holds them
    // open keeps this going until the deadline.
    while (outOpen || errOpen) {
        // Rebuilt each round because descriptors become -1 as they close, and poll skips negative
        // ones. With revents starting at zero, an interrupted poll reads nothing and simply goes
        // round again.
        pollfd fds[3] = {{started.output, POLLIN, 0}, {started.errors, POLLIN, 0}, {writeFd, POLLOUT, 0}};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            killed = true;
            break;
        }
        if (poll(fds, writeFd >= 0 ? 3 : 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        char buffer[4096];
        for (int i = 0; i < 2; ++i) {
            // A hang-up can come without readable data, and read has to be called then as well to
            // meet the end of the stream.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t count = read(fds[i].fd, buffer, sizeof(buffer));
            if (count > 0) {
                (i == 0 ? out : err).append(buffer, static_cast<size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                close(fds[i].fd);
                (i == 0 ? started.output : started.errors) = -1;
                (i == 0 ? outOpen : errOpen) = false;
            }
        }
        if (writeFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t count = write(writeFd, script.data() + written, script.size() - written);
            if (count > 0) written += static_cast<size_t>(count);
            // Closing after the last byte tells the child that the script is over. A full pipe or
            // an interruption is tried again; another error, such as a reader that has gone, gives
            // up on the rest.
            if (written == script.size() || (count < 0 && errno != EAGAIN && errno != EINTR)) {
                close(writeFd);
                writeFd = -1;
            }
        }
    }
    // Still open if the child was killed or closed its outputs before taking the whole script.
    if (writeFd >= 0) close(writeFd);
    for (int fd : {started.output, started.errors}) {
        if (fd >= 0) close(fd);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code is set only after a normal exit. A child killed at the deadline or ended by a
    // signal leaves the default.
    if (!killed && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    SplitLines(out, result.lines);
    result.errors = std::move(err);
    return result;
}

RunnerProcess::Result RunnerProcess::RunScript(const std::filesystem::path& dataDirectory, const std::string& script,
                                               std::vector<std::string> extraArguments) {
    // The dash makes the program read its script from standard input, which is where Run sends it.
    std::vector<std::string> arguments{"--headless", "--script", "-", "--data-dir", dataDirectory.string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    return Run(arguments, script);
}

} // namespace testing_support
