// Skarnox in a browser page. The page (page/loader.js) has put the content pack at /content.zip
// and the browser's stored files under /libsdl before this runs. The game runs through the
// library's app shell, one shown frame per animation frame of the browser; the page's own events
// (its back button, going hidden) come in through the functions exported below.
//
// The page's tests step the game instead (--step 1): no animation frames, one game frame per step
// on the tests' word, so that touches sent between two steps reach the game at exactly the frame a
// replay names, as the desktop runner's replays do, and the two can be compared frame for frame.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppShell.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "game/actors/MarineSprite.h"
#include "game/app/GameApp.h"
#include "game/app/GameShell.h"
#include "game/data/Definition.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

namespace {

constexpr const char* kContent = "/content.zip";
// The main loop's call times kept for the page's timing figures (about a minute at 60 Hz).
constexpr size_t kTimedCalls = 4096;

struct WebGame {
    std::unique_ptr<GameApp> app;
    std::unique_ptr<eng::AppShell> shell;
    bool stepping = false;
    bool firstFrameMarked = false;
    // Milliseconds each main-loop call took, and when each began, newest last.
    std::vector<double> callMs;
    std::vector<double> callStarts;
    std::string answer;
};

WebGame& game() {
    static WebGame state;
    return state;
}

bool parseNumber(const std::string& text, uint64_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

void fail(const std::string& why) {
    std::fprintf(stderr, "skarnox: %s\n", why.c_str());
    // The braces hold JavaScript, laid out as JavaScript.
    // clang-format off
    EM_ASM({ if (Module.onAbort) Module.onAbort(UTF8ToString($0)); }, why.c_str());
    // clang-format on
}

// The page's canvas, in CSS pixels: the size the view is made at (SDL takes the device's pixel
// ratio on top for the drawable).
void canvasSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = std::max(1, static_cast<int>(w));
    height = std::max(1, static_cast<int>(h));
}

void markFirstFrame() {
    WebGame& g = game();
    if (g.firstFrameMarked || g.shell->framesRun() == 0) return;
    g.firstFrameMarked = true;
    // The braces hold JavaScript, laid out as JavaScript.
    // clang-format off
    EM_ASM({
        if (typeof performance !== 'undefined' && performance.mark) performance.mark('skarnox-first-frame');
    });
    // clang-format on
}

void onAnimationFrame() {
    WebGame& g = game();
    const double start = emscripten_get_now();
    const bool goesOn = g.shell->frameNow(start / 1000.0);
    const double took = emscripten_get_now() - start;
    if (g.callMs.size() == kTimedCalls) {
        g.callMs.erase(g.callMs.begin());
        g.callStarts.erase(g.callStarts.begin());
    }
    g.callMs.push_back(took);
    g.callStarts.push_back(start);
    markFirstFrame();
    if (!goesOn) emscripten_cancel_main_loop();
}

void pushKey(SDL_Keycode key, SDL_Scancode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = code;
        SDL_PushEvent(&event);
    }
}

double percentile(std::vector<double> values, double part) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(part * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

extern "C" {

// The browser's back button: the phone's back key.
EMSCRIPTEN_KEEPALIVE void skarnox_web_back() { pushKey(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK); }

// The page went hidden (0) or came back (1): the app's background and foreground.
EMSCRIPTEN_KEEPALIVE void skarnox_web_visible(int shown) {
    eng::Application* application = eng::Application::instance();
    if (!application) return;
    if (shown) {
        application->enterForeground();
    } else {
        application->enterBackground();
    }
}

// Stepping (--step): runs `frames` game frames now; the frame count after them.
EMSCRIPTEN_KEEPALIVE double skarnox_web_step(int frames) {
    WebGame& g = game();
    for (int i = 0; i < frames && g.shell && !g.shell->isOver(); ++i) g.shell->frameNow(0);
    return static_cast<double>(eng::Director::instance().frameCount());
}

EMSCRIPTEN_KEEPALIVE double skarnox_web_frame() { return static_cast<double>(eng::Director::instance().frameCount()); }

// Draws the frame the game is at and saves it as a PNG in the page's files, as the desktop
// runner's --screenshot does after a frame; 1 when it was saved.
EMSCRIPTEN_KEEPALIVE int skarnox_web_screenshot(const char* file) {
    eng::Director& director = eng::Director::instance();
    if (!director.view()) return 0;
    director.drawFrame();
    if (!director.view()->renderer().saveFrame(file)) return 0;
    ENG_LOG("SCREENSHOT %llu %s", static_cast<unsigned long long>(director.frameCount()), file);
    return 1;
}

// What the page's tests read of the game, as JSON: the frame, whether the main menu runs, whether
// the fine pack is in use, the background, the sound, the
// profile's progress, whether a level runs, and the marine's place, the shots fired and the state
// of the level when one does.
EMSCRIPTEN_KEEPALIVE const char* skarnox_web_probe() {
    WebGame& g = game();
    eng::Director& director = eng::Director::instance();
    char text[768];
    PlayScene* play = nullptr;
    bool menu = false;
    if (eng::Scene* scene = director.runningScene(); scene && !director.isInTransition()) {
        for (eng::Node* child : scene->children()) {
            if (auto* layer = dynamic_cast<PlayScene*>(child)) play = layer;
            if (dynamic_cast<MainScene*>(child)) menu = true;
        }
    }
    const bool background = eng::Application::instance() && eng::Application::instance()->isInBackground();
    const eng::AudioPlayer& audio = eng::AudioPlayer::instance();
    char common[256];
    std::snprintf(common, sizeof common,
                  "\"frame\":%llu,\"menu\":%s,\"finePack\":%s,\"background\":%s,\"music\":%s,\"soundPaused\":%s,"
                  "\"unlocked\":%d,\"starsLevel1\":%d",
                  static_cast<unsigned long long>(director.frameCount()), menu ? "true" : "false",
                  eng::Files::usingFinePack() ? "true" : "false", background ? "true" : "false",
                  audio.isBackgroundMusicPlaying() ? "true" : "false", audio.isPaused() ? "true" : "false",
                  Definition::getCurrLevel(), Definition::getStarFrLevel(1));
    if (!play || !play->_marine) {
        std::snprintf(text, sizeof text, "{%s,\"play\":false}", common);
    } else {
        const eng::Vec2 at = play->_marine->position();
        int ammo = 0;
        for (int count : play->_lstAmmo) ammo += count;
        std::snprintf(text, sizeof text,
                      "{%s,\"play\":true,\"level\":%d,\"marine\":[%.2f,%.2f],"
                      "\"firing\":%s,\"ammo\":%d,\"shots\":%d,\"aliens\":%zu,\"paused\":%s,\"ended\":%s}",
                      common, PlayScene::_currLevel, at.x, at.y, play->_isFiring ? "true" : "false", ammo,
                      play->_tagBullet - TagRange::kMarineBulletFirst, play->_lstMonster.size(),
                      play->isPaused() ? "true" : "false", play->isLevelEnded() ? "true" : "false");
    }
    g.answer = text;
    return g.answer.c_str();
}

// The main loop's figures as JSON: calls timed, their median and 99th percentile in milliseconds,
// and the animation frames a second over the calls kept.
EMSCRIPTEN_KEEPALIVE const char* skarnox_web_timing() {
    WebGame& g = game();
    double fps = 0;
    if (g.callStarts.size() > 1)
        fps = 1000.0 * static_cast<double>(g.callStarts.size() - 1) / (g.callStarts.back() - g.callStarts.front());
    char text[256];
    std::snprintf(text, sizeof text, "{\"calls\":%zu,\"medianMs\":%.4f,\"p99Ms\":%.4f,\"fps\":%.2f}", g.callMs.size(),
                  percentile(g.callMs, 0.5), percentile(g.callMs, 0.99), fps);
    g.answer = text;
    return g.answer.c_str();
}

// Forgets the calls timed so far: the figures of a stretch of play alone.
EMSCRIPTEN_KEEPALIVE void skarnox_web_timing_reset() {
    game().callMs.clear();
    game().callStarts.clear();
}

}  // extern "C"

int main(int argc, char** argv) {
    WebGame& g = game();
    uint64_t seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ 0x5eedULL;
    uint64_t level = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        uint64_t number = 0;
        if (!parseNumber(value, number)) {
            fail("the page's " + name.substr(2) + " '" + value + "' is not a number");
            return 2;
        }
        if (name == "--seed") seed = number;
        if (name == "--level") level = number;
        if (name == "--step") g.stepping = number != 0;
    }
    // Every engine line reaches the page too, in order.
    eng::Log::addSink([](const std::string& line) {
        // The braces hold JavaScript, laid out as JavaScript.
        // clang-format off
        EM_ASM({ if (Module.logLine) Module.logLine(UTF8ToString($0)); }, line.c_str());
        // clang-format on
    });
    std::string error;
    if (!eng::Files::openContent(kContent, error)) {
        fail(error);
        return 1;
    }
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setAppName("Skarnox");
    if (store.open() == eng::SettingsStore::Opening::InUse) {
        fail("the profile is in use by another tab of this game; close that one first");
        return 1;
    }
    eng::Random::seed(seed);

    int width = 0, height = 0;
    canvasSize(width, height);
    eng::GLView::setDefaultFrameSize(width, height);
    eng::GLView::setDefaultWindowShown(true);
    g.app = std::make_unique<GameApp>();
    g.shell = std::make_unique<eng::AppShell>(g.stepping ? eng::AppShell::Pacing::AsFastAsPossible
                                                         : eng::AppShell::Pacing::Clock);
    g.shell->addInput(GameShell::deviceInput(true));
    if (!g.shell->launch()) {
        fail("the game's view could not be made (no WebGL?)");
        return 1;
    }
    if (level > 0) {
        // As the desktop runner's --level: the stack a player builds by choosing the level.
        for (size_t i = 0; i < SoundGame::kEffectCount; ++i) SoundGame::preloadEffect(i);
        eng::Director::instance().replaceStack(
            {LevelScene::createScene(), PlayScene::createScene(static_cast<int>(level))});
    }
    if (!g.stepping) emscripten_set_main_loop(onAnimationFrame, 0, false);
    return 0;
}
