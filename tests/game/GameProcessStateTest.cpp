// The game's statics go back with the engine's one reset once the game has registered it: a test
// or a second run of the app starts from level 1, sound on, no tables and the scan at the start.
#include <gtest/gtest.h>

#include "engine/app/ProcessState.h"
#include "engine/base/RefVector.h"
#include "game/actors/ItemSprite.h"
#include "game/app/GameProcessState.h"
#include "game/data/DataMarine.h"
#include "game/data/Definition.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

namespace {

TEST(GameProcessState, TheEngineResetPutsTheGameStaticsBack) {
    GameProcessState::install();
    eng::RefVector<ItemSprite> items;
    auto* marine = new DataMarine(0, 5, 10, 100, "bullet.png");
    Definition::arrMarine.pushBack(marine);
    marine->release();
    Definition::scaleX = 0.5f;
    SoundGame::isSound = false;
    PlayScene::_currLevel = 9;
    _lstItem = &items;
    iUpdate = 7;

    eng::ProcessState::resetForNewRun();
    EXPECT_TRUE(Definition::arrMarine.empty());
    EXPECT_TRUE(Definition::arrNpcs.empty());
    EXPECT_EQ(Definition::scaleX, 0.0f);
    EXPECT_TRUE(SoundGame::isSound);
    EXPECT_EQ(PlayScene::_currLevel, 1);
    EXPECT_EQ(_lstItem, nullptr);
    EXPECT_EQ(_barTop, nullptr);
    EXPECT_EQ(_control, nullptr);
    EXPECT_EQ(_controlFire, nullptr);
    EXPECT_EQ(iUpdate, 0);
}

}  // namespace
