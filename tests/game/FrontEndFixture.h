#pragma once
// The game started as the platform starts it, headless through the real engine, on real content
// and a real settings file that outlives restarts within one test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/app/GameApp.h"
#include "support/Harness.h"
#include "support/TempDir.h"

class FrontEndFixture : public ::testing::Test {
protected:
    sktest::TempDir profileDir;
    std::unique_ptr<sktest::Harness> harness;
    std::unique_ptr<GameApp> app;
    int profileNumber = 0;

    std::string profile() const { return profileDir.file("settings" + std::to_string(profileNumber) + ".db"); }
    // The next prepare() starts from a profile never written, as on a fresh install.
    void freshProfile() { ++profileNumber; }

    void TearDown() override { shutdown(); }

    // The engine and the settings store before the game starts, as a new process has them.
    void prepare(int width = 800, int height = 480) {
        shutdown();
        harness = std::make_unique<sktest::Harness>(width, height);
        eng::SettingsStore::instance().setFile(profile());
    }
    void launch() {
        app = std::make_unique<GameApp>();
        ASSERT_TRUE(harness->launch(*eng::Application::instance()));
    }
    void boot(int width = 800, int height = 480) {
        prepare(width, height);
        launch();
    }
    // Boots and waits out the splash and its fade.
    void bootToMainMenu(int width = 800, int height = 480) {
        boot(width, height);
        harness->stepSeconds(2.6);
    }
    void shutdown() {
        app.reset();
        harness.reset();
        eng::SettingsStore::instance().close();
    }

    eng::Director& director() { return eng::Director::instance(); }

    // The layer of this class in the running scene, if that is what runs.
    template <class T>
    T* runningLayer() {
        eng::Scene* scene = director().runningScene();
        if (!scene || scene->isTransition()) return nullptr;
        for (eng::Node* child : scene->children())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    // Taps the middle of a node as a finger on the screen would.
    void tap(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        eng::Rect box = node->boundingBox();
        eng::Vec2 world = node->parent()->convertToWorldSpace({box.midX(), box.midY()});
        eng::Vec2 view = director().view()->sceneToView(world);
        harness->tap(0, view.x, view.y);
    }
    void tapScene(eng::Vec2 world) {
        eng::Vec2 view = director().view()->sceneToView(world);
        harness->tap(0, view.x, view.y);
    }
    eng::Vec2 worldPosition(eng::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
};
