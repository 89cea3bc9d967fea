// Rotation of the data folder's log file.
#include "engine/LogFileSink.h"

#include <filesystem>
#include <system_error>

namespace engine {

LogFileSink::LogFileSink(std::string path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes > 0 ? maxBytes : 1) {
    std::error_code ec;
    if (std::filesystem::file_size(path_, ec) > 0 && !ec) std::filesystem::rename(path_, KeptName(path_), ec);
    file_.open(path_, true);
}

void LogFileSink::Rotate() {
    file_.close();
    std::error_code ec;
    std::filesystem::rename(path_, KeptName(path_), ec);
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
