#include "support/RunnerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace testing_support {

std::vector<nlohmann::json> RunnerResult::Answers() const {
    std::vector<nlohmann::json> answers;
    for (const std::string& line : lines) answers.push_back(nlohmann::json::parse(line, nullptr, false));
    for (auto& answer : answers) {
        if (answer.is_discarded()) answer = nullptr;
    }
    return answers;
}

RunnerResult RunRunner(const std::vector<std::string>& arguments, const std::string& input, int timeoutSeconds) {
    RunnerResult result;
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return result;
    pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        std::vector<char*> argv;
        std::string program = VR_RUNNER_PATH;
        argv.push_back(program.data());
        std::vector<std::string> copies(arguments);
        for (std::string& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    if (input.empty()) close(in[1]);
    bool inputOpen = !input.empty();

    std::string output;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        pollfd fds[3];
        int count = 0;
        if (outOpen) fds[count++] = {out[0], POLLIN, 0};
        if (errOpen) fds[count++] = {err[0], POLLIN, 0};
        if (inputOpen) fds[count++] = {in[1], POLLOUT, 0};
        int remaining = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (remaining <= 0) {
            kill(child, SIGKILL);
            break;
        }
        if (poll(fds, static_cast<nfds_t>(count), remaining) <= 0) continue;
        for (int i = 0; i < count; ++i) {
            if (!fds[i].revents) continue;
            if (fds[i].fd == in[1]) {
                ssize_t n = write(in[1], input.data() + written, input.size() - written);
                if (n > 0) written += static_cast<size_t>(n);
                if (n < 0 || written == input.size()) {
                    close(in[1]);
                    inputOpen = false;
                }
                continue;
            }
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof(buffer));
            if (n <= 0) {
                close(fds[i].fd);
                (fds[i].fd == out[0] ? outOpen : errOpen) = false;
            } else {
                (fds[i].fd == out[0] ? output : result.errors).append(buffer, static_cast<size_t>(n));
            }
        }
    }
    if (inputOpen) close(in[1]);
    if (outOpen) close(out[0]);
    if (errOpen) close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        result.lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

} // namespace testing_support
