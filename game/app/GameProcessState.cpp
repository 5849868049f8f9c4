/*
 * Hands the engine one static reset function that, when run, resets the play layer first, then the
 * data tables, then the sound state.
 */
#include "game/app/GameProcessState.h"

#include "engine/app/ProcessState.h"
#include "game/data/Definition.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

void GameProcessState::install() { eng::ProcessState::addReset("game", &GameProcessState::resetForNewRun); }

void GameProcessState::resetForNewRun() {
    PlayScene::resetForNewRun();
    Definition::resetForNewRun();
    SoundGame::resetForNewRun();
}
