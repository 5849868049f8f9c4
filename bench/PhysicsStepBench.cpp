// One physics step of a crowded level: 500 dynamic bodies that the game moves a little every frame
// (aliens, bullets, the marine) among 300 static ones (walls, boxes, holes), with and without the
// map scrolling under them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Builds one scene whose map node carries all the bodies, then drives it frame by frame: movers
// are shifted, the map is optionally scrolled, and the world is stepped and delivers. The scene
// runs on the shared Director, so a level has to be torn down before the next is built.
constexpr int kDynamic = 500;
constexpr int kStatic = 300;
constexpr double kFrameSeconds = 1.0 / 60.0;

struct Level {
    // The director comes first: the scene and its world reach the engine through it.
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = eng::Scene::create();
    eng::PhysicsWorld* world = eng::PhysicsWorld::createFor(scene);
    eng::Node* map = eng::Node::create();
    std::vector<eng::Node*> movers;

    Level() {
        scene->addChild(map);
        for (int i = 0; i < kStatic; ++i) {
            // Walls in rows across a 3200 x 3200 map.
            add({static_cast<float>(64 + (i % 20) * 150), static_cast<float>(64 + (i / 20) * 200)}, {32, 64}, false,
                i % 3 == 0 ? 5u : 3u);
        }
        for (int i = 0; i < kDynamic; ++i) {
            movers.push_back(add({static_cast<float>(100 + (i % 25) * 120), static_cast<float>(100 + (i / 25) * 150)},
                                 {24, 24}, true, i % 5 == 0 ? 4u : 2u));
        }
        director.runScene(scene);
    }
    ~Level() { director.reset(); }

    // Positions are relative to the map, so scrolling moves every body's node without changing its
    // own position.
    eng::Node* add(eng::Vec2 at, eng::Size size, bool dynamic, uint32_t kind) {
        eng::Node* node = eng::Node::create();
        node->setPosition(at);
        eng::PhysicsBody::attach(node, eng::PhysicsBody::create({.size = size, .dynamic = dynamic, .kind = kind}));
        map->addChild(node);
        return node;
    }

    void frame(int n, bool scroll) {
        for (size_t i = 0; i < movers.size(); ++i) {
            // Direction flips every 40 frames, and neighbouring indices move opposite ways. A
            // mover goes 40 * 1.5 = 60 units out and then the same back, so the crowd never drifts
            // apart however long the run.
            float dir = ((n / 40 + static_cast<int>(i)) % 2) ? 1.5f : -1.5f;
            movers[i]->setPosition(movers[i]->position() + eng::Vec2(dir, (i % 3 == 0) ? dir : 0));
        }
        // The offset wraps: x runs from 0 to -399 and y from 0 to -149.5, each then jumping back
        // to 0.
        if (scroll) map->setPosition(static_cast<float>(-(n % 400)), static_cast<float>(-(n % 300)) / 2);
        world->step(kFrameSeconds);
        world->deliver();
    }
};

void run(benchmark::State& state, bool scroll) {
    eng::Log::setEchoToStderr(false);
    Level level;
    int n = 0;
    for (int i = 0; i < 30; ++i) level.frame(n++, scroll);  // let the first contacts settle
    std::chrono::duration<double> spent{};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // n carries on from the warm-up, keeping the motion continuous. The time includes moving
        // the nodes, not just the physics.
        level.frame(n++, scroll);
        spent += std::chrono::steady_clock::now() - start;
    }
    double perStep = spent.count() / static_cast<double>(state.iterations());
    state.counters["ms_per_step"] = perStep * 1e3;
    // A fraction, not a percentage: 2 ms per step gives 0.12.
    state.counters["share_of_16.7ms_frame"] = perStep / kFrameSeconds;
    state.counters["bodies"] = static_cast<double>(level.world->bodyCount());
}

void PhysicsStep500Dynamic300Static(benchmark::State& state) { run(state, false); }
void PhysicsStep500Dynamic300StaticScrollingMap(benchmark::State& state) { run(state, true); }

BENCHMARK(PhysicsStep500Dynamic300Static)->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsStep500Dynamic300StaticScrollingMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
