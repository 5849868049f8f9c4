#pragma once
// A fresh profile in a real settings file of its own; restart() closes and reopens it as the next
// process start would, and runs the game's start-up of the profile again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/data/Definition.h"
#include "support/TempDir.h"

class ProfileFixture : public ::testing::Test {
protected:
    sktest::TempDir dir;
    std::string profile = dir.file("profile/settings.db");
    std::vector<std::string> log;
    int sinkId = 0;

    void SetUp() override {
        eng::SettingsStore::instance().setFile(profile);
        sinkId = eng::Log::addSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        eng::Log::removeSink(sinkId);
        eng::SettingsStore::instance().close();
    }
    void restart() {
        eng::SettingsStore::instance().close();
        log.clear();
        Definition::init();
    }
};
