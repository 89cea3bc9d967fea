// What C libraries print to the standard error while it lives (ALSA's complaints about a missing
// sound card), kept out of the terminal so that the caller can put it in the log instead.
#pragma once

#include <string>
#include <vector>

namespace engine {

class StderrCapture {
public:
    /// Sends file descriptor 2 to a temporary file; when that cannot be done, nothing is captured.
    StderrCapture();
    /// Puts the standard error back (once; Finish may have done it already).
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Puts the standard error back and returns the lines written meanwhile (empty lines left out).
    std::vector<std::string> Finish();

private:
    int saved_ = -1;  ///< the standard error as it was, while captured
    int file_ = -1;   ///< the temporary file that takes its place
};

}  // namespace engine
