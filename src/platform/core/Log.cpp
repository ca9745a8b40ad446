/*
 * Formats and stores log lines in one process-wide state behind a single mutex. Write numbers a
 * line, echoes it to standard error if echo is on, hands it to the registered sinks and then moves
 * it into a bounded history, which Since reads back by sequence number. A LogCapture is one such
 * sink: it registers on construction, keeps its own copy of what passes, and unregisters on
 * destruction.
 */
#include "core/Log.h"

#include "core/SceneObject.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace platform {

namespace {

constexpr size_t k_HistoryLength = 2000;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> history;
    std::vector<std::function<void(const LogLine&)>*> sinks;
    uint64_t sequence = 0;
    bool echo = true;
};

// As a function-local static, the state is built on first use, so logging also works while other
// static objects are being constructed.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string message, const SceneObject* context) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The number is taken under the lock, so history order and sequence order agree. The first
    // line gets 1, so Since(0) returns everything still held.
    LogLine line{level, std::move(message), context ? context->Path() : std::string(), ++state.sequence};
    if (state.echo) {
        if (line.context.empty()) {
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(level), line.message.c_str(), line.context.c_str());
        }
    }
    // Sinks run with the mutex held, so a sink must not call back into Log: locking again on the
    // same thread would deadlock. They run before the line is moved into the history, which leaves
    // it without its text.
    for (auto* sink : state.sinks) (*sink)(line);
    state.history.push_back(std::move(line));
    if (state.history.size() > k_HistoryLength) state.history.pop_front();
}

std::vector<LogLine> Log::Since(uint64_t after) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<LogLine> lines;
    for (const LogLine& line : state.history) {
        if (line.sequence > after) lines.push_back(line);
    }
    return lines;
}

uint64_t Log::LastSequence() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.sequence;
}

void Log::SetEcho(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Log::AddSink(std::function<void(const LogLine&)>* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(sink);
}

void Log::RemoveSink(std::function<void(const LogLine&)>* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(std::remove(state.sinks.begin(), state.sinks.end(), sink), state.sinks.end());
}

// The sink holds `this` and the log holds the address of m_Sink, so a capture has to stay where it
// was built.
LogCapture::LogCapture() : m_Sink([this](const LogLine& line) { m_Lines.push_back(line); }) { Log::AddSink(&m_Sink); }

LogCapture::~LogCapture() { Log::RemoveSink(&m_Sink); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(m_Lines.begin(), m_Lines.end(), [&](const LogLine& line) {
        return line.level == level && line.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const LogLine& line) { return line.message.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(m_Lines.begin(), m_Lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

} // namespace platform
