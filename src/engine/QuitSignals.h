// SIGTERM, SIGINT and SIGHUP end the game the ordinary way: the handler only notes the signal, and
// the frame loop, seeing it, stops and lets every component save as on any quit. A second signal of
// the same kind while that runs ends the process at once.
#pragma once

namespace engine {

class QuitSignals {
public:
    /// Installs the handlers (and keeps SDL from installing its own).
    static void Install();
    /// The signal received since Install, or 0.
    static int Received();
    /// "SIGTERM", "SIGINT", "SIGHUP", or the number.
    static const char* Name(int signal);
    /// Forgets a received signal (tests).
    static void Clear();
};

}  // namespace engine
