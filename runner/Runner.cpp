#include "runner/Runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/app/HeadlessStart.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameShell.h"
#include "game/data/Definition.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/menus/LevelScene.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"
#include "runner/BuildId.h"
#include "runner/ProfileFiles.h"
#include "runner/ReplayPlayer.h"
#include "runner/StopSignals.h"
#include "runner/autoplay/AutoplayBot.h"

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {}

Runner::~Runner() { shutdown(0); }

int Runner::run() {
    StopSignals::install();
    std::string error;
    if (!prepare(error)) {
        std::fprintf(stderr, "skarnox: %s\n", error.c_str());
        return shutdown(2);
    }
    StopSignals::gameStarted();
    if (!launch()) return shutdown(1);
    if (options_.level) {
        enterLevel(*options_.level);
    } else if (options_.autoplay) {
        enterLevel(std::clamp(Definition::getCurrLevel(), 1, CompleteDialog::kLastLevel));
    }
    if (afterFrame(0)) shell_->runUntilQuit();
    if (StopSignals::received()) return shutdown(128 + StopSignals::received());
    return shutdown(autoplay_ ? finishAutoplay() : 0);
}

int Runner::shutdown(int code) {
    if (shutDown_) return code;
    shutDown_ = true;
    shell_.reset();
    eng::Director::instance().reset();
    eng::AudioPlayer::instance().end();
    eng::SettingsStore& store = eng::SettingsStore::instance();
    const std::string profile = store.file();
    // Its last word, if it could not keep the run's changes, still reaches the log.
    const bool written = store.close();
    if (store.replaced()) {
        failedOutputs_.push_back("the profile '" + profile +
                                 "' was deleted or replaced by another file while the game ran; nothing was written "
                                 "to it from then on (see the log)");
    } else if (!written) {
        failedOutputs_.push_back("changes to the profile '" + profile + "' could not be written (see the log)");
    }
    if (logSink_ >= 0) eng::Log::removeSink(logSink_);
    logSink_ = -1;
    if (log_.isOpen() && !log_.close())
        failedOutputs_.push_back("cannot write the log file '" + log_.path() + "' (" + log_.error() + ")");
    std::string error;
    if (!recorder_.close(error)) failedOutputs_.push_back(error);
    app_.reset();
    SDL_Quit();
    for (const std::string& failure : failedOutputs_) std::fprintf(stderr, "skarnox: %s\n", failure.c_str());
    // A signal's code says more than a failed output: the run was cut short anyway.
    if (failedOutputs_.empty() || code > 128) return code;
    return 2;
}

int Runner::finishAutoplay() {
    if (!autoplay_->finished()) autoplay_->timeOut(eng::Director::instance().frameCount());
    std::printf("%s\n", autoplay_->report().c_str());
    std::fflush(stdout);
    return autoplay_->exitCode();
}

bool Runner::prepare(std::string& error) {
    if (options_.headless) {
        // Nothing will be drawn without a screenshot: no GL driver to load (most of a headless
        // run's memory and much of its start); SDL's dummy video keeps a view all the same.
        eng::startHeadless({.drawn = !options_.screenshots.empty()});
    }
    // A headless run that draws nothing keeps the software view it was given above.
    if (!options_.renderer.empty() && !(options_.headless && options_.screenshots.empty()))
        eng::GLView::setRendererDriver(options_.renderer);
    std::string content = options_.contentDir.empty() ? SKARNOX_CONTENT_DIR : options_.contentDir;
    std::error_code ec;
    if (!std::filesystem::exists(content, ec)) {
        error = "content folder '" + content +
                "' does not exist (build it with: cmake --build build --target content_art content_maps)";
        return false;
    }
    bool zip = content.size() > 4 && content.compare(content.size() - 4, 4, ".zip") == 0;
    if (!std::filesystem::is_directory(content, ec) && !(zip && std::filesystem::is_regular_file(content, ec))) {
        error = "content '" + content + "' is neither a folder nor a .zip archive";
        return false;
    }
    if (!eng::Files::openContent(content, error)) return false;
    if (!prepareReplay(error)) return false;

    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setAppName("Skarnox");
    if (!options_.profileFile.empty()) store.setFile(options_.profileFile);

    // Every output empties or replaces its file: none may be the player's profile.
    std::vector<std::pair<const char*, std::string>> outputs = {{"log file", options_.logFile},
                                                                {"replay file", options_.recordFile}};
    for (const Screenshot& shot : options_.screenshots) outputs.emplace_back("screenshot", shot.file);
    for (const auto& [what, file] : outputs) {
        if (ProfileFiles::include(store.file(), file)) {
            error = std::string("the ") + what + " '" + file + "' is the profile '" + store.file() +
                    "' or one of its journals; give it a file of its own";
            return false;
        }
    }
    if (!options_.logFile.empty()) {
        if (!log_.open(options_.logFile)) {
            error = "cannot write the log file '" + options_.logFile + "' (" + log_.error() + ")";
            return false;
        }
        logSink_ = eng::Log::addSink([this](const std::string& line) { log_.write(line + '\n'); });
    }
    // One game at a time on a profile: a second one would lose the first one's progress.
    const eng::SettingsStore::Opening opening = store.open();
    if (opening == eng::SettingsStore::Opening::InUse) {
        error = "the profile '" + store.file() + "' is in use by another game; close that one first";
        return false;
    }
    // A folder, a FIFO or a device: nobody's settings, and a FIFO would never be read.
    if (opening == eng::SettingsStore::Opening::NotAFile) {
        error = "the profile '" + store.file() + "' is not a regular file; give it the name of a settings file";
        return false;
    }

    // Without a seed a run is new each time; a recording keeps the one it got.
    seed_ = options_.seed ? *options_.seed
                          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    eng::Random::seed(seed_);

    if (!options_.recordFile.empty()) {
        ReplayFile header;
        header.seed = seed_;
        header.screenWidth = options_.screenWidth;
        header.screenHeight = options_.screenHeight;
        header.build = buildId();
        // The command line is not part of a replay; the level it started in is worth knowing.
        std::string note = options_.level ? "recorded with --level " + std::to_string(*options_.level) : "";
        if (!recorder_.open(options_.recordFile, header, note, error)) return false;
    }

    eng::GLView::setDefaultFrameSize(options_.screenWidth, options_.screenHeight);
    eng::GLView::setDefaultWindowShown(!options_.headless);
    return true;
}

bool Runner::prepareReplay(std::string& error) {
    if (options_.replayFile.empty()) return true;
    if (!readReplayFile(options_.replayFile, replay_, error)) return false;
    if (!options_.seed && replay_.seed) options_.seed = replay_.seed;
    if (!options_.screenSet && replay_.screenWidth && replay_.screenHeight) {
        options_.screenWidth = *replay_.screenWidth;
        options_.screenHeight = *replay_.screenHeight;
    }
    if (replay_.build && *replay_.build != buildId()) {
        std::fprintf(
            stderr,
            "skarnox: warning: replay '%s' was recorded by build %s, this is build %s; it may play differently\n",
            options_.replayFile.c_str(), replay_.build->c_str(), buildId().c_str());
    }
    return true;
}

bool Runner::launch() {
    app_ = std::make_unique<GameApp>();
    shell_ = std::make_unique<eng::AppShell>(options_.headless ? eng::AppShell::Pacing::AsFastAsPossible
                                                               : eng::AppShell::Pacing::Clock);
    if (!shell_->launch()) {
        std::fprintf(stderr, "skarnox: cannot open the game's view%s\n",
                     options_.headless ? "" : " (no display? run with --headless)");
        return false;
    }
    // A replay is the only player: a window showing one keeps only its own events.
    bool replaying = !options_.replayFile.empty();
    // So is the bot: a window showing it keeps only the window's own events.
    if (!options_.headless) shell_->addInput(GameShell::deviceInput(!replaying && !options_.autoplay));
    if (options_.autoplay) {
        auto bot = std::make_unique<AutoplayBot>(options_.humanBot ? std::optional<uint64_t>(seed_) : std::nullopt);
        autoplay_ = bot.get();
        shell_->addInput(std::move(bot));
    }
    if (replaying) {
        // Touches are in the pixels of the screen the replay names, whatever screen plays it.
        auto player = std::make_unique<ReplayPlayer>(std::move(replay_.events),
                                                     replay_.screenWidth.value_or(options_.screenWidth),
                                                     replay_.screenHeight.value_or(options_.screenHeight));
        if (options_.headless && !options_.frames) replayEnd_ = std::max<uint64_t>(player->lastFrame(), 1);
        shell_->addInput(std::move(player));
    }
    shell_->setInputObserver([this](uint64_t frame, const std::vector<eng::InputEvent>& events) {
        recorder_.record(frame, events, eng::Director::instance().view());
    });
    shell_->setStopCheck([] { return StopSignals::received() != 0; });
    shell_->setAfterFrame([this](uint64_t frame) {
        if (!afterFrame(frame)) return false;
        return !(autoplay_ && autoplay_->finished());
    });
    if (frameObserver_) shell_->setFrameObserver(frameObserver_);
    return true;
}

void Runner::enterLevel(int level) {
    // The stack a player builds by choosing the level: the level selection, the level above it.
    // Going straight there skips the splash's frames, which decode the sound effects; decode them
    // here, so the level's first shot or explosion does not wait for it.
    for (size_t i = 0; i < SoundGame::kEffectCount; ++i) SoundGame::preloadEffect(i);
    eng::Director& director = eng::Director::instance();
    director.replaceStack({LevelScene::createScene(), PlayScene::createScene(level)});
}

bool Runner::afterFrame(uint64_t frame) {
    while (nextShot_ < options_.screenshots.size() && options_.screenshots[nextShot_].frame <= frame) {
        const Screenshot& shot = options_.screenshots[nextShot_++];
        if (shot.frame == frame) saveScreenshot(shot);
    }
    if (replayEnd_ && frame >= replayEnd_) return false;
    return !options_.frames || frame < *options_.frames;
}

void Runner::saveScreenshot(const Screenshot& shot) {
    eng::Director& director = eng::Director::instance();
    director.drawFrame();
    if (director.view()->renderer().saveFrame(shot.file)) {
        ENG_LOG("SCREENSHOT %llu %s", static_cast<unsigned long long>(shot.frame), shot.file.c_str());
    } else {
        failedOutputs_.push_back("cannot save the screenshot '" + shot.file + "' (see the log)");
    }
}
