// Our drawing beside a peer's: the same frames drawn by our renderer on OpenGL and by a small SFML
// 2.5 program (bench/peer), on the same Mesa driver (llvmpipe; ours offscreen through EGL, the peer
// on a virtual X server), each frame finished (a pixel read back). The frames: the busiest level
// while it is played (every quad our renderer drew for one frame, from the level's own atlases and
// tile sets, handed to the peer as a list), and 500 rotated sprites of one atlas frame. Each
// iteration is one round, ours then the peer's or, every other round, the peer's then ours, so the
// two are measured side by side; the counters give both and their ratio (ours over the peer's:
// below 1 is faster than the peer). The game's sound is paused while the two take turns: the peer
// plays none, and the mixing thread of ours would share the machine with the rasteriser in our
// turns only.
//
// Instructions: both sides once more under callgrind, counting the main thread over kCountedFrames
// frames after the warm-up (the rasterising threads of the driver apart): ours is this program
// again with that frame alone, the peer's its own timed frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/play/PlayScene.h"
#include "support/BenchGame.h"
#include "support/Callgrind.h"
#include "support/DrawFinish.h"
#include "support/ProcessRun.h"
#include "support/StickPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBusiestLevel = 26;
constexpr int kFramesPerRound = 200;
constexpr int kSprites = 500;
constexpr int kCountedFrames = 10;

// The quads as the peer reads them.
bool writeList(const std::vector<eng::DrawnQuad>& quads, const std::string& path) {
    std::ofstream out(path);
    const eng::Texture* last = reinterpret_cast<const eng::Texture*>(1);
    for (const eng::DrawnQuad& q : quads) {
        if (q.texture != last) {
            if (q.texture) {
                out << "T " << eng::Files::fullPath(q.texture->name()) << "\n";
            } else {
                out << "N\n";
            }
            last = q.texture;
        }
        out << "Q";
        for (int i = 0; i < 4; ++i) out << ' ' << q.x[i] << ' ' << q.y[i] << ' ' << q.u[i] << ' ' << q.v[i];
        out << ' ' << int(q.r) << ' ' << int(q.g) << ' ' << int(q.b) << ' ' << int(q.a) << "\n";
    }
    return static_cast<bool>(out);
}

// The peer's time per frame for a list, or a negative number when it did not run.
double peerMs(const std::string& list, const std::string& out) {
#ifdef SKARNOX_SFML_PEER
    ProcessRun run = runProgram({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 800x480x24", SKARNOX_SFML_PEER, list,
                                 std::to_string(kFramesPerRound), out});
    if (!run.ok) return -1;
    std::ifstream in(out);
    std::string key;
    double ms = -1;
    in >> key >> ms;
    return key == "ms_per_frame" ? ms : -1;
#else
    (void)list;
    (void)out;
    return -1;
#endif
}

// The game's music and effects held for the guard's life.
struct SoundPaused {
    SoundPaused() { eng::AudioPlayer::instance().pause(); }
    ~SoundPaused() { eng::AudioPlayer::instance().resume(); }
    SoundPaused(const SoundPaused&) = delete;
    SoundPaused& operator=(const SoundPaused&) = delete;
};

// The peer's main thread instructions a frame, over kCountedFrames frames; 0 when not counted.
double peerInstructions(const std::string& list, const std::string& out) {
#ifdef SKARNOX_SFML_PEER
    const InstructionCounts counts =
        countInstructions({SKARNOX_SFML_PEER, list, std::to_string(kCountedFrames), out}, false,
                          {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 800x480x24"});
    return counts.of("peer frames") / kCountedFrames;
#else
    (void)list;
    (void)out;
    return 0;
#endif
}

template <class Draw>
void besidePeer(benchmark::State& state, const std::string& name, Draw draw, const std::vector<eng::DrawnQuad>& quads,
                TempFolder& folder) {
    const std::string list = folder.file("frame.list");
    if (!writeList(quads, list)) {
        state.SkipWithError("cannot write the quad list");
        return;
    }
    eng::GLView* view = eng::Director::instance().view();
    auto oursFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            draw();
            waitForDrawing(view->renderer().sdlRenderer());
            view->present();
        }
    };
    auto oursMs = [&] {
        for (int i = 0; i < 20; ++i) draw();
        const auto start = Clock::now();
        oursFrames(kFramesPerRound);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFramesPerRound;
    };
    if (underCallgrind()) {
        // Counted as the peer counts its own: after the warm-up, the frames alone, once.
        bool done = false;
        for (auto _ : state) {
            if (done) continue;
            done = true;
            // Warmed up with whole frames, as the peer warms up: the driver's first read-back
            // makes code of its own once, which is no frame's cost.
            oursFrames(20);
            countFrom();
            oursFrames(kCountedFrames);
            countTo("our frames");
        }
        return;
    }
    double ours = 0, peer = 0;
    bool peerFirst = false;
    const SoundPaused quiet;
    for (auto _ : state) {
        // Every other round the peer goes first, so neither side always runs on the machine the
        // other has just warmed up (or left busy).
        const double theirsBefore = peerFirst ? peerMs(list, folder.file("peer.out")) : 0;
        const double ms = oursMs();
        const double theirs = peerFirst ? theirsBefore : peerMs(list, folder.file("peer.out"));
        peerFirst = !peerFirst;
        state.SetIterationTime(ms / 1e3);
        if (theirs <= 0) {
            state.SkipWithError("the SFML peer did not run");
            return;
        }
        ours += ms;
        peer += theirs;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / rounds;
    state.counters["peer_ms"] = peer / rounds;
    state.counters["ratio"] = ours / peer;
    state.counters["quads"] = static_cast<double>(quads.size());
    const double oursCounted = countThisProgram("^" + name + "/").of("our frames") / kCountedFrames;
    const double peerCounted = peerInstructions(list, folder.file("peer.out"));
    state.counters["ours_instructions"] = oursCounted;
    state.counters["peer_instructions"] = peerCounted;
    state.counters["instruction_ratio"] = peerCounted > 0 ? oursCounted / peerCounted : 0;
}

void LevelFrameBesidePeer(benchmark::State& state) {
    BenchGame game;
    TempFolder folder;
    PlayScene* play = game.startLevel(kBusiestLevel);
    if (!play) {
        state.SkipWithError("level did not load");
        return;
    }
    // Two seconds of walking and firing, then one frame of it, drawn again and again.
    StickPlayer player(true, true);
    for (int i = 0; i < 120; ++i) {
        player.beforeFrame();
        game.tick();
    }
    eng::Director& director = eng::Director::instance();
    std::vector<eng::DrawnQuad> quads;
    director.view()->renderer().setCapture(&quads);
    director.drawFrame();
    director.view()->renderer().setCapture(nullptr);
    besidePeer(
        state, "LevelFrameBesidePeer", [&] { director.drawFrame(); }, quads, folder);
}

void SpritesBesidePeer(benchmark::State& state) {
    BenchGame game;
    TempFolder folder;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().frame("loading1.png");
    eng::Renderer& r = eng::Director::instance().view()->renderer();
    if (!frame || !frame->texture()) {
        state.SkipWithError("no atlas frame");
        return;
    }
    auto draw = [&] {
        r.beginFrame({0, 0, 0, 255});
        // A rotated frame is stored turned: upright it is as wide as the stored one is high.
        const eng::Size stored = frame->rect().size;
        const eng::Size upright = frame->isRotated() ? eng::Size(stored.height, stored.width) : stored;
        const eng::Rect local(-upright.width / 2, -upright.height / 2, upright.width, upright.height);
        for (int i = 0; i < kSprites; ++i) {
            const float angle = static_cast<float>(i) * 0.37f;
            const float c = std::cos(angle), s = std::sin(angle);
            const eng::Transform at{
                c, -s, s, c, static_cast<float>((i * 37) % 800), static_cast<float>((i * 53) % 480)};
            r.drawTexture(frame->texture(), frame->rect(), frame->isRotated(), local, at, {});
        }
        r.flush();
    };
    std::vector<eng::DrawnQuad> quads;
    r.setCapture(&quads);
    draw();
    r.setCapture(nullptr);
    besidePeer(state, "SpritesBesidePeer", draw, quads, folder);
}

BENCHMARK(LevelFrameBesidePeer)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SpritesBesidePeer)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
