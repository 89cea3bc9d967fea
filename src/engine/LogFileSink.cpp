// Rotation of the data folder's log file.
#include "engine/LogFileSink.h"

#include <filesystem>
#include <system_error>

namespace engine {

// The older kept log is removed first: a rename that replaces a file makes ext4 write the moved one
// out to disk before it returns, milliseconds at every start, and a log needs no such care.
void LogFileSink::KeepPrevious(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(KeptName(path), ec);
    std::filesystem::rename(path, KeptName(path), ec);
}

LogFileSink::LogFileSink(std::string path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes > 0 ? maxBytes : 1) {
    std::error_code ec;
    if (std::filesystem::file_size(path_, ec) > 0 && !ec) KeepPrevious(path_);
    file_.open(path_, true);
}

void LogFileSink::Rotate() {
    file_.close();
    KeepPrevious(path_);
    file_.open(path_, true);
    size_ = 0;
}

void LogFileSink::sink_it_(const spdlog::details::log_msg& msg) {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    if (size_ > 0 && size_ + line.size() > maxBytes_) Rotate();
    file_.write(line);
    size_ += line.size();
}

void LogFileSink::flush_() { file_.flush(); }

}  // namespace engine
