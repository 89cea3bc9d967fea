// sigaction() handlers that set one flag.
#include "engine/QuitSignals.h"

#include <SDL_hints.h>

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

// Turns three termination signals into one polled flag: the handler stores the signal's number,
// and Received() returns it until Clear() sets it back to 0.
volatile std::sig_atomic_t received = 0;

void OnSignal(int signal) { received = signal; }

}  // namespace

void QuitSignals::Install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second one is not caught
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
}

int QuitSignals::Received() { return received; }

const char* QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

// Resets the flag only: a signal already caught keeps its default action until Install() runs
// again.
void QuitSignals::Clear() { received = 0; }

}  // namespace engine
