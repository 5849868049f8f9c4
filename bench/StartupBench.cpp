// Start-up to the first frame of the main menu, the splash screen's 2 s wait left out: the game's
// launch (view, GL context and renderer, display settings), the splash screen's set-up (profile,
// data tables, music, the three atlases and the named animations), the main menu's set-up and its
// first frame drawn and shown. Every run starts from an engine reset, so the textures, atlases and
// fonts are read again and the GL library is loaded again, as in a fresh process.
// A second figure spawns the runner itself: process start, launch, splash set-up, one frame, exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/app/GameApp.h"
#include "game/menus/MainScene.h"
#include "support/BenchGame.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string tempFolder() {
    char name[] = "/tmp/skarnox-bench-XXXXXX";
    return ::mkdtemp(name) ? name : "/tmp";
}

void LaunchToMainMenuFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Log::setEchoToStderr(false);
    const std::string folder = tempFolder();
    eng::Files::setContentRoot(SKARNOX_CONTENT_DIR);
    eng::GLView::setDefaultFrameSize(800, 480);
    eng::GLView::setDefaultWindowShown(false);
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) {
        director.reset();
        eng::SettingsStore::shared().setFile(folder + "/settings.db");
        const auto start = Clock::now();
        {
            GameApp app;
            if (!eng::Application::instance()->launch() || !director.view()) {
                state.SkipWithError("the game did not launch");
                break;
            }
            director.replaceScene(MainScene::createScene());
            director.tick();
            director.drawFrame();
            director.view()->present();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
            director.reset();
        }
        eng::SettingsStore::shared().close();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["peak_rss_mib"] = peakRssMiB();
}

void RunnerProcessFirstFrame(benchmark::State& state) {
    const std::string folder = tempFolder();
    const std::string profile = folder + "/settings.db";
    std::vector<std::string> args = {SKARNOX_RUNNER, "--headless", "--frames", "1", "--profile", profile,
                                     "--content", SKARNOX_CONTENT_DIR};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    long childPeakKiB = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the runner");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the runner failed");
            break;
        }
        childPeakKiB = std::max(childPeakKiB, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["runner_peak_rss_mib"] = static_cast<double>(childPeakKiB) / 1024.0;
}

BENCHMARK(LaunchToMainMenuFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RunnerProcessFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    eng::Director::instance().reset();
    eng::AudioPlayer::shared()->end();
    return 0;
}
