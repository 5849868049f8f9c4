// Compiled as part of game/play: a header of the desktop runner, which sits above the game.
#include "runner/BuildId.h"

void probeRunnerInclude() {}
