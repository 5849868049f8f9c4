// The app's main function as SDL's Android glue calls it: the whole game on the app shell, from
// the assets folder "content" to the window's end, with the profile closed.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "support/TempDir.h"

extern "C" int SDL_main(int argc, char* argv[]);

namespace {

// SDL_main in a folder of its own (the app's working folder), the per-user data folder inside it.
class SdlMain : public ::testing::Test {
protected:
    sktest::TempDir dir;
    std::filesystem::path before = std::filesystem::current_path();
    std::vector<std::string> lines;
    int sink = -1;

    void SetUp() override {
        ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
        std::filesystem::current_path(dir.path());
        sink = eng::Log::addSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        eng::Log::removeSink(sink);
        std::filesystem::current_path(before);
        ::unsetenv("XDG_DATA_HOME");
        delete eng::Application::instance();
        eng::Files::setContentRoot(SKARNOX_CONTENT_DIR);
        SDL_Quit();
    }
    bool logged(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(SdlMain, RunsTheGameFromTheAssetsFolderUntilTheWindowClosesAndClosesTheProfile) {
    std::filesystem::create_directory_symlink(SKARNOX_CONTENT_DIR, dir.path() + "/content");
    // The player closes the app a moment after it started, from another thread as the platform
    // does.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER), 0);
    const SDL_TimerID timer = SDL_AddTimer(
        300,
        [](Uint32, void*) -> Uint32 {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return 0;
        },
        nullptr);
    ASSERT_NE(timer, 0);

    EXPECT_EQ(SDL_main(0, nullptr), 0);
    EXPECT_TRUE(logged("WIDTH 800.000000 SCALE: X 1.000000"));
    EXPECT_TRUE(logged("HAS SpriteSheet"));
    // The engine is back to a fresh process's state; the profile was made where the app keeps it.
    EXPECT_EQ(eng::Director::instance().view(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(eng::SettingsStore::defaultFile("Skarnox")));
}

TEST_F(SdlMain, WithoutItsContentItSaysSoOnceAndEnds) {
    EXPECT_EQ(SDL_main(0, nullptr), 2);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("content") != std::string::npos; }),
              1);
    EXPECT_EQ(eng::Application::instance(), nullptr);
}

}  // namespace
