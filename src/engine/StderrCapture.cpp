// Redirecting descriptor 2 to an unlinked temporary file and reading it back.
#include "engine/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace engine {

// Swaps descriptor 2 for a temporary file and keeps a duplicate of the old one, which Finish uses
// to restore it before reading the file back; a saved_ of -1 marks that nothing is being captured,
// so a second Finish, as from the destructor, returns no lines.
StderrCapture::StderrCapture() {
    std::fflush(stderr);
    char name[] = "/tmp/airport-stderr-XXXXXX";
    file_ = mkstemp(name);
    if (file_ < 0) return;
    unlink(name);
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(file_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) close(saved_);
        close(file_);
        saved_ = file_ = -1;
    }
}

StderrCapture::~StderrCapture() { Finish(); }

std::vector<std::string> StderrCapture::Finish() {
    std::vector<std::string> lines;
    if (saved_ < 0) return lines;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    std::string text;
    char buffer[4096];
    // Reads from an explicit offset 0, because writes through descriptor 2 moved the file offset
    // it shares with file_.
    for (off_t at = 0;;) {
        const ssize_t n = pread(file_, buffer, sizeof buffer, at);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    close(file_);
    file_ = -1;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace engine
