#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// One line of the log.
struct LogLine {
    LogLevel level;
    std::string message;
    std::string context;  // path of the object the line is about, or empty
    uint64_t sequence;    // counts every line since the start of the process
};

// The engine's log: lines go to standard error and to a short history that the automation
// interface reads. Safe to call from any thread.
class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...), nullptr);
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...), nullptr);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...), nullptr);
    }
    // A line about a scene object (its path is shown with the message).
    static void Write(LogLevel level, std::string message, const SceneObject* context);

    // Lines with a sequence number above `after`, oldest first (the history keeps the last 2000).
    static std::vector<LogLine> Since(uint64_t after);
    static uint64_t LastSequence();
    // Standard error echo; tests and the automation interface switch it off to keep output clean.
    static void SetEcho(bool echo);

private:
    friend class LogCapture;
    static void AddSink(std::function<void(const LogLine&)>* sink);
    static void RemoveSink(std::function<void(const LogLine&)>* sink);
};

// Collects every line written while it is alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_Lines; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<LogLine> m_Lines;
    std::function<void(const LogLine&)> m_Sink;
};

} // namespace platform
