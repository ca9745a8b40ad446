/*
 * Runs the program as a child process and talks to it over three pipes. Send() writes a command
 * and ReadLine() waits for one line of answer, emptying the error pipe meanwhile so that the child
 * does not block on it. The child ends through Kill(), through Finish(), or through Reap() after a
 * missing answer. Each of these sets m_Child to -1, after which further calls leave the process
 * alone.
 */
#include "support/LiveRunner.h"

#include "support/RunnerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

LiveRunner::LiveRunner(const std::filesystem::path& dataDirectory, std::vector<std::string> extraArguments) {
    std::vector<std::string> arguments{"--headless", "--script", "-", "--data-dir", dataDirectory.string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    RunnerProcess::Started started = RunnerProcess::Start(VR_RUNNER_PATH, arguments);
    m_Child = started.pid;
    m_Input = started.input;
    m_Output = started.output;
    m_ErrorPipe = started.errors;
    // Drain() reads until nothing is left, so on a blocking pipe it would wait for the child to
    // write more.
    if (m_ErrorPipe >= 0) fcntl(m_ErrorPipe, F_SETFL, O_NONBLOCK);
}

LiveRunner::~LiveRunner() {
    // Kill() also reaps the child, so no zombie process stays behind.
    if (m_Child > 0) Kill();
    for (int fd : {m_Input, m_Output, m_ErrorPipe}) {
        if (fd >= 0) close(fd);
    }
}

void LiveRunner::Drain(int fd, std::string& into) {
    char buffer[4096];
    while (true) {
        ssize_t count = read(fd, buffer, sizeof(buffer));
        if (count > 0) {
            into.append(buffer, static_cast<size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        return;
    }
}

std::optional<std::string> LiveRunner::ReadLine(std::chrono::steady_clock::time_point deadline) {
    while (true) {
        // Looks at the stored text before the pipe, because one read can bring several lines: from
        // "a\nb\n" this call returns "a" and the next returns "b" without reading.
        size_t end = m_Pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_Pending.substr(0, end);
            m_Pending.erase(0, end + 1);
            return line;
        }
        // Recomputed on each turn, so partial lines and interrupted waits don't extend the
        // deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd fds[2] = {{m_Output, POLLIN, 0}, {m_ErrorPipe, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) return std::nullopt;
        if (fds[1].revents & POLLIN) Drain(m_ErrorPipe, m_Errors);
        // A hang-up has to be read as well: the zero bytes it yields are how the end of the
        // program is noticed.
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        ssize_t count = read(m_Output, buffer, sizeof(buffer));
        if (count > 0) {
            m_Pending.append(buffer, static_cast<size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            return std::nullopt;  // the program has ended
        }
    }
}

std::optional<std::string> LiveRunner::Send(const std::string& command, std::chrono::seconds timeLimit) {
    if (m_Child <= 0) return std::nullopt;
    std::string line = command + "\n";
    if (write(m_Input, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return std::nullopt;
    std::optional<std::string> answer = ReadLine(std::chrono::steady_clock::now() + timeLimit);
    // After a missing answer the child is gone, so Running() is false and later calls return
    // nothing.
    if (!answer) Reap(false);
    return answer;
}

int LiveRunner::Reap(bool wait) {
    if (m_Child <= 0) return -1;
    int status = 0;
    // An answer that never came: the program is stuck or already gone; either way it is stopped.
    if (wait) {
        waitpid(m_Child, &status, 0);
    } else if (waitpid(m_Child, &status, WNOHANG) == 0) {
        kill(m_Child, SIGKILL);
        waitpid(m_Child, &status, 0);
    }
    Drain(m_ErrorPipe, m_Errors);
    // The system may reuse the number of a reaped process, so it must not be signalled again.
    m_Child = -1;
    // An exit with code 3 gives 3, while an end by a signal, such as SIGKILL, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void LiveRunner::Kill() {
    if (m_Child <= 0) return;
    kill(m_Child, SIGKILL);
    int status = 0;
    waitpid(m_Child, &status, 0);
    Drain(m_ErrorPipe, m_Errors);
    m_Child = -1;
}

int LiveRunner::Finish() {
    if (m_Child <= 0) return -1;
    // The child reads its script from this pipe, so closing it marks the script's end.
    close(m_Input);
    m_Input = -1;
    // Both outputs are read to their end while the program finishes, so that it never waits on a full pipe.
    fcntl(m_Output, F_SETFL, O_NONBLOCK);
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        // poll() ignores negative descriptors, so a stream that has ended drops out while the
        // other is still read.
        pollfd fds[2] = {{outOpen ? m_Output : -1, POLLIN, 0}, {errOpen ? m_ErrorPipe : -1, POLLIN, 0}};
        if (poll(fds, 2, 30000) <= 0) break;
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t count = read(fds[i].fd, buffer, sizeof(buffer));
            if (count > 0) {
                (i == 0 ? m_Pending : m_Errors).append(buffer, static_cast<size_t>(count));
            } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
                (i == 0 ? outOpen : errOpen) = false;
            }
        }
    }
    return Reap(true);
}

} // namespace testing_support
