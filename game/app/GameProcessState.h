#pragma once
// The game's own process state (the profile's tables and scale, the sound switch, the level to
// build and the play layer's shared pointers and scan), handed to the engine's one reset.
class GameProcessState {
public:
    GameProcessState() = delete;

    // Registers the game's reset with eng::ProcessState; done when the game is set up (GameApp,
    // a test's game fixture). Registering again changes nothing.
    static void install();
    // The game's statics back to those of a fresh process; run by eng::ProcessState::resetForNewRun.
    static void resetForNewRun();
};
