// The real shop and the real level end, killed with SIGKILL at random moments. Every purchase and
// every level end must be in the profile whole or not at all: the gold in the file plus the price
// of everything the file says was bought equals the gold the player ever had, and each level the
// file says is unlocked paid its reward and stored its stars. Rounds: SKARNOX_CRASH_ROUNDS
// (default 30; the long form runs a few hundred).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/app/GameApp.h"
#include "game/data/DataContent.h"
#include "game/data/Definition.h"
#include "game/menus/MainScene.h"
#include "game/menus/UpgradeDialog.h"
#include "game/play/PlayScene.h"
#include "support/Harness.h"
#include "support/ProfileInspect.h"
#include "support/TempDir.h"

namespace {

using Rows = sktest::ProfileRows;

// Gold the player "earns" outside the game whenever it runs low, in one change with its count.
constexpr int kDeposit = 100000;
// A level ended at once is rated 5: 50 gold a point, three stars.
constexpr int kLevelReward = 250;
constexpr int kStoredStars = 3;
const char* kDeposits = "test_deposits";

template <class T>
T* layerOf(eng::Scene* scene) {
    if (!scene) return nullptr;
    for (eng::Node* child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// The player at the shop and in levels, as fast as the game allows, until it is killed.
[[noreturn]] void play(const std::string& profile, int readyFd, unsigned seed) {
    eng::Log::setEchoToStderr(false);
    // The platform log of a busy sound channel would flood the test's output.
    if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
    // The harness's own folder goes inside the test's, which the test removes: this process is
    // killed, and never removes anything.
    ::setenv("TMPDIR", std::filesystem::path(profile).parent_path().c_str(), 1);
    sktest::Harness h;
    eng::SettingsStore::instance().setFile(profile);
    GameApp app;
    if (!h.launch(*eng::Application::instance())) _exit(3);
    h.stepSeconds(2.6);
    MainScene* menu = layerOf<MainScene>(h.runningScene());
    auto* shop = menu ? dynamic_cast<UpgradeDialog*>(menu->getChildByName("UPGRADE_DIALOG")) : nullptr;
    if (!shop) _exit(4);
    std::mt19937 random(seed);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    (void)!write(readyFd, "R", 1);
    while (true) {
        if (Definition::getMoney() < 20000) {
            Definition::Transaction deposit;
            eng::SettingsStore& store = eng::SettingsStore::instance();
            store.setInt(kDeposits, store.getInt(kDeposits, 0) + 1);
            Definition::setMoney(Definition::getMoney() + kDeposit);
        } else if (below(8) == 0 && Definition::getCurrLevel() < 26) {
            h.director().pushScene(PlayScene::createScene(Definition::getCurrLevel()));
            h.step();
            PlayScene* level = layerOf<PlayScene>(h.runningScene());
            if (!level) _exit(5);
            level->gameOver(false);
            h.director().popScene();
            h.step();
        } else {
            for (int n = below(3); n > 0; --n) shop->menuNextCallback(nullptr);
            switch (below(3)) {
                case 0: shop->menuPowerCallback(nullptr); break;
                case 1: shop->menuBulletCallback(nullptr); break;
                default: shop->menuHeathCallback(nullptr); break;
            }
        }
    }
}

long long value(const Rows& rows, const std::string& key, long long absent) {
    auto it = rows.find(key);
    return it == rows.end() ? absent : it->second;
}

int rounds() {
    const char* text = std::getenv("SKARNOX_CRASH_ROUNDS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 30;
}

}  // namespace

TEST(ShopCrash, EveryPurchaseAndLevelEndIsWholeOrAbsentAfterAKill) {
    sktest::TempDir dir;
    const std::string profile = dir.file("settings.db");
    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    // From the first purchase to a few hundred in.
    std::uniform_int_distribution<int> delayUs(0, 60000);
    int bought = 0;
    const int total = rounds();
    for (int round = 0; round < total; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            play(profile, ready[1], seed + static_cast<unsigned>(round));
        }
        close(ready[1]);
        char any = 0;
        bool started = read(ready[0], &any, 1) == 1;
        close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "the game stopped on its own, status " << status;

        Rows rows;
        std::string integrity;
        ASSERT_TRUE(sktest::inspectProfile(profile, integrity, rows)) << "the profile does not open";
        ASSERT_EQ(integrity, "ok");

        long long spent = 1500 * (value(rows, "i_heath", 1) - 1);
        for (int n = 1; n <= 4; ++n) {
            const DataContent::MarineRow& marine = DataContent::kMarines[n];
            long long lots = value(rows, "num_ammo" + std::to_string(n), 0);
            EXPECT_EQ(lots % 1000, 0) << "marine " << n;
            spent += lots / 1000 * marine.ammoPrice;
            if (value(rows, "unlock_marine" + std::to_string(n), 0)) spent += marine.marinePrice;
        }
        const long long level = value(rows, "curr_level", 1);
        const long long earned = kDeposit * value(rows, kDeposits, 0) + kLevelReward * (level - 1);
        EXPECT_EQ(value(rows, "gold", 0) + spent, earned) << "gold was taken or given without its purchase";
        for (long long l = 1; l < level; ++l)
            EXPECT_EQ(value(rows, "star_level" + std::to_string(l), -1), kStoredStars) << "level " << l;
        if (level > 1) {
            EXPECT_EQ(value(rows, "star_level" + std::to_string(level), -1), 0);
        }
        bought = static_cast<int>(spent > 0);
        if (HasFailure()) break;
    }
    EXPECT_EQ(bought, 1) << "the kills never met a purchase";
}
