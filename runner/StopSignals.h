#pragma once
// SIGINT and SIGTERM end a run with exit code 128 + the signal, whenever they come.
//
// They are caught from the first line of main on, so even a signal in the run's first moments is
// an ending the run chose, not a kill. While the run is still opening its files nothing needs
// closing, and an open can wait for ever (a FIFO nobody writes to): a signal then ends the process
// at once. Once the game runs, the frame loop sees the signal at its next frame and shuts down
// cleanly, the profile closed; a run that is stuck waiting on something all the same ends
// kGraceSeconds after the signal, or at once at a second one.
class StopSignals {
public:
    static constexpr unsigned kGraceSeconds = 5;

    // Installs the handlers (again: no harm) and lets the two signals through even when the
    // process was started with them blocked. Until gameStarted(), a signal ends the process at once.
    static void install();
    // From now on a signal waits for the next frame, within the grace.
    static void gameStarted();
    // The signal that came, or 0.
    static int received();
};
