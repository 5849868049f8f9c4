/*
 * Builds the world that actor and HUD tests stand on, anew for each test. SetUp fills the shared
 * frame cache, makes animations from it, then runs a scene, so a derived SetUp must call this one
 * before it creates sprites by frame name. Tests move time on through the harness and read much of
 * the outcome back from the log.
 */
#pragma once
// A running scene with a physics world and a map node, the real generated atlases, the named
// animations the actors run, and a fresh profile with the marine and alien tables built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ProfileFixture.h"
#include "engine/atlas/Animation.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/app/GameProcessState.h"
#include "game/data/Definition.h"
#include "support/Harness.h"

class ActorFixture : public ProfileFixture {
protected:
    sktest::Harness h;
    eng::Scene* scene = nullptr;
    eng::Node* map = nullptr;

    void SetUp() override {
        ProfileFixture::SetUp();
        GameProcessState::install();
        Definition::init();
        eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
        // The atlases come before the series below, since addSeries looks its frames up by name in
        // this same cache.
        for (const char* atlas :
             {"resources/texture/effects.plist", "resources/texture/texture.plist", "resources/texture/npcs.plist"}) {
            ASSERT_TRUE(frames.addAtlas(atlas)) << atlas;
        }
        // Both ends count: 1 to 20 gives 20 frames, at 0.1 s each a 2 s run; the coin's 0 to 4
        // gives five frames and 1 s.
        addSeries("AG_GOLD", "y%d.png", 1, 20, 0.1);
        addSeries("AE_TWINKLE_SMALL", "twinkles%d.png", 1, 15, 0.1);
        addSeries("AC_COIN", "coin%d.png", 0, 4, 0.2);

        scene = eng::Scene::create();
        EXPECT_NE(eng::PhysicsWorld::createFor(scene), nullptr);
        map = eng::Node::create();
        scene->addChild(map);
        h.runScene(scene);
        h.step();
        // Both logs are emptied last, so that a test counts no line written during set-up.
        h.clearLog();
        log.clear();
    }

    // Counts lines equal to the whole text, not lines that merely contain it.
    size_t logCount(const std::string& line) const {
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }

    static eng::SpriteFrame* frame(const std::string& name) { return eng::SpriteFrameCache::instance().frame(name); }

    template <class... Args>
    static std::string format(const char* fmt, Args... args) {
        // Longer text is cut to 127 characters, the last byte being the terminator.
        char text[128];
        std::snprintf(text, sizeof text, fmt, args...);
        return text;
    }

private:
    static void addSeries(const char* name, const char* pattern, int first, int last, double delay) {
        eng::Animation* animation = eng::Animation::create();
        for (int i = first; i <= last; ++i) animation->addFrame(frame(format(pattern, i)));
        animation->setDelayPerFrame(delay);
        eng::AnimationCache::instance().addAnimation(animation, name);
    }
};
