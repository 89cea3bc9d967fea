// A one-line progress bar on a terminal: redrawn in place, at most a few times a second, and only
// when the stream is a terminal (a log file or a pipe gets nothing).
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class ProgressBar {
public:
    /// Draws on `stream` when it is a terminal.
    explicit ProgressBar(std::FILE* stream);
    /// Shows `done` of `total` with `label` after the bar.
    void Show(double done, double total, const std::string& label);
    /// Ends the line (the bar stays as last drawn).
    void Finish();
    /// The bar as text, 30 cells wide: "[#####.....]  50%".
    static std::string Bar(double done, double total);

private:
    std::FILE* stream_;
    bool terminal_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_{};
};
