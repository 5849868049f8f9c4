#include "runner/StopSignals.h"

#include <SDL2/SDL.h>

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t gameRunning = 0;

extern "C" void onGraceOver(int) { _exit(128 + stopSignal); }

extern "C" void onStopSignal(int signal) {
    if (stopSignal || !gameRunning) _exit(128 + signal);
    stopSignal = signal;
    alarm(StopSignals::kGraceSeconds);
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // Writes under way go on; the loop looks at the flag once a frame.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void StopSignals::install() {
    gameRunning = 0;
    handle(SIGALRM, onGraceOver);
    handle(SIGINT, onStopSignal);
    handle(SIGTERM, onStopSignal);
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
    // SDL would turn them into a quit event that only a window reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void StopSignals::gameStarted() { gameRunning = 1; }

int StopSignals::received() { return stopSignal; }
