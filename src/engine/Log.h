// The engine log: every game log line goes through here (spdlog underneath), and tests can capture it.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// One captured log line.
struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Sends the log to a file as well as the console (the data folder's log). The file of an
    /// earlier run is kept as "<path>.1"; past `maxBytes` the file starts again the same way.
    static void AddFileSink(const std::string& path, std::size_t maxBytes = 4u << 20);
    /// Quiet console: only warnings and errors (used by the headless runs).
    static void SetConsoleLevel(LogLevel level);
    /// No console output at all (fuzzing, where every input may log).
    static void SilenceConsole();
};

/// Collects every log line written while it lives; tests read what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    /// Number of captured lines that contain `needle`.
    int Count(std::string_view needle) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
