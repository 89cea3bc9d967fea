// The log file of the data folder: the previous run's log is kept as "<file>.1" (the log of a crashed
// session survives the next start), and the log's size is bounded: past `maxBytes` the file moves to
// "<file>.1" and starts again, so the two never hold more than twice that.
#pragma once

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <mutex>
#include <string>

namespace engine {

class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    static constexpr std::size_t kDefaultMaxBytes = 4u << 20;

    /// Moves an earlier non-empty `path` to "<path>.1" and opens `path` anew. Throws spdlog_ex when
    /// the file cannot be opened.
    explicit LogFileSink(std::string path, std::size_t maxBytes = kDefaultMaxBytes);
    static std::string KeptName(const std::string& path) { return path + ".1"; }
    /// Moves `path` to its kept name, replacing the file kept before (any file cut the same way).
    static void KeepPrevious(const std::string& path);

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override;

private:
    void Rotate();
    std::string path_;
    std::size_t maxBytes_;
    std::size_t size_ = 0;
    spdlog::details::file_helper file_;
};

}  // namespace engine
