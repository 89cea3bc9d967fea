// spdlog behind the engine log, plus the capture list used by tests.
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

#include "engine/LogFileSink.h"

namespace engine {
namespace {

// Sends each message to one shared spdlog logger and to the registered LogCapture objects.
// Captures add themselves on construction and remove themselves on destruction, under the same
// mutex that Write() holds while it walks the list. A second mutex inside each capture guards its
// entries, and it is taken after the list mutex, never before.
std::mutex& CaptureMutex() {
    static std::mutex m;
    return m;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> list;
    return list;
}

// Two filters apply: the logger lets debug through, while the console starts at info. Raising the
// logger's own level would also cut debug messages from file sinks.
std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("airport", console);
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::debug);
        console->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // The text is passed as an argument, not as the format, so braces in a message are printed as
    // they are.
    Logger()->log(ToSpd(level), "{}", text);
    std::lock_guard lock(CaptureMutex());
    // Captures receive each level, whatever the console or file sinks filter out. Holding the list
    // lock keeps a capture from being destroyed in the middle of Add().
    for (LogCapture* c : Captures()) c->Add(level, text);
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::AddFileSink(const std::string& path, std::size_t maxBytes) {
    try {
        auto sink = std::make_shared<LogFileSink>(path, maxBytes);
        sink->set_level(spdlog::level::debug);
        Logger()->sinks().push_back(sink);
        // Messages from info upward are flushed at once; debug lines may wait in the buffer until
        // then.
        Logger()->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        // A file that cannot be opened costs only a warning, and logging goes on with the sinks
        // already there.
        Logger()->warn("cannot open log file {}: {}", path, e.what());
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& sinks = Logger()->sinks();
    // The console is the first sink because AddFileSink() appends, so file sinks keep their level.
    if (!sinks.empty()) sinks.front()->set_level(ToSpd(level));
}

void Log::SilenceConsole() {
    auto& sinks = Logger()->sinks();
    if (!sinks.empty()) sinks.front()->set_level(spdlog::level::off);
}

LogCapture::LogCapture() {
    std::lock_guard lock(CaptureMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(CaptureMutex());
    auto& list = Captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
}

// Returns a copy made under the lock, so the caller can walk it while other threads keep logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// Counts entries, not occurrences: a message holding the text twice counts once. An empty needle
// matches each entry.
int LogCapture::Count(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
        [&](const LogEntry& e) { return e.text.find(needle) != std::string::npos; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
