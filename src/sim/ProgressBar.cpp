// The terminal progress bar.
#include "sim/ProgressBar.h"

#include <unistd.h>

#include <algorithm>

// The terminal test is made once here and kept in terminal_, which Show and Finish check before
// they write. A null stream counts as no terminal, so fileno is not called on it.
ProgressBar::ProgressBar(std::FILE* stream) : stream_(stream), terminal_(stream && isatty(fileno(stream))) {}

std::string ProgressBar::Bar(double done, double total) {
    constexpr int kCells = 30;
    // A total of zero or less counts as complete, which also avoids the division. The clamp keeps
    // full within 0 to 30, so the unsigned count of dots cannot wrap around.
    const double part = total > 0.0 ? std::clamp(done / total, 0.0, 1.0) : 1.0;
    const int full = static_cast<int>(part * kCells);
    // Appended piece by piece: GCC 12 warns (-Wrestrict, a false positive) on "literal" + string.
    std::string bar(1, '[');
    bar.append(static_cast<std::size_t>(full), '#').append(static_cast<std::size_t>(kCells - full), '.').push_back(']');
    char percent[8];
    std::snprintf(percent, sizeof percent, " %3d%%", static_cast<int>(part * 100.0));
    return bar + percent;
}

void ProgressBar::Show(double done, double total, const std::string& label) {
    if (!terminal_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first draw and a finished one skip the 200 ms limit, so the line appears at once and can
    // end on 100%.
    if (drawn_ && done < total && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    drawn_ = true;
    std::fprintf(stream_, "\r%s %s\033[K", Bar(done, total).c_str(), label.c_str());
    std::fflush(stream_);
}

void ProgressBar::Finish() {
    if (!terminal_ || !drawn_) return;
    std::fprintf(stream_, "\n");
    std::fflush(stream_);
    drawn_ = false;
}
