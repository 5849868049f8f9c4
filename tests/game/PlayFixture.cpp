/*
 * Sets up a whole level for a test and gives it small maps written on the spot. SetUp opens a
 * fresh screen with its own settings file, sound list and random seed. A test then calls
 * useFixtureMaps, writes its maps with writeMap and only then calls start or startAbove, because
 * the level reads its map from the content root at that time. The level found is kept in play, a
 * borrowed pointer that is null before a start and is cleared before the harness goes.
 */
#include "PlayFixture.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/atlas/Animation.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/store/SettingsStore.h"
#include "engine/tilemap/TileMap.h"
#include "game/app/GameProcessState.h"
#include "game/data/AppContent.h"
#include "game/data/Definition.h"
#include "game/platform/SoundGame.h"

namespace fs = std::filesystem;

namespace {

// Replaces the three characters that would break an attribute in double quotes. Only values pass
// through here; group names and property keys are written as they are.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"')
            out += "&quot;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
    return out;
}

// The id is passed by reference and counts on from group to group, so it stays unique in the whole
// file. For y, an object 32 high at 300 in a map 640 px high is written at 640 - 300 - 32 = 308.
void writeGroup(std::ostringstream& out, int& id, const char* name, const std::vector<MapObject>& objects,
                const std::string& type, int mapPixelHeight) {
    out << " <objectgroup name=\"" << name << "\">\n";
    if (!type.empty())
        out << "  <properties><property name=\"type\" value=\"" << xmlEscaped(type) << "\"/></properties>\n";
    for (const MapObject& o : objects) {
        // The file keeps y down from the top; the game reads it back bottom-left, y up.
        out << "  <object id=\"" << id++ << "\" x=\"" << o.x << "\" y=\"" << (mapPixelHeight - o.y - o.height)
            << "\" width=\"" << o.width << "\" height=\"" << o.height << "\">";
        if (!o.properties.empty()) {
            out << "<properties>";
            for (const auto& [key, value] : o.properties)
                out << "<property name=\"" << key << "\" value=\"" << xmlEscaped(value) << "\"/>";
            out << "</properties>";
        }
        out << "</object>\n";
    }
    out << " </objectgroup>\n";
}

// The atlases and named effects the splash screen loads before any level runs.
void loadAtlasesAndAnimations() {
    // The atlases come first, since the animations look up their frames by name in this cache.
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const char* atlas : AppContent::kAtlases) EXPECT_TRUE(frames.addAtlas(atlas)) << atlas;
    for (const NamedAnimation& a : AppContent::kAnimations) {
        std::vector<eng::SpriteFrame*> list;
        // Both ends count: first 1 and last 4 give four frames.
        for (int i = a.frames.first; i <= a.frames.last; ++i) list.push_back(frames.frame(a.frames.name(i)));
        eng::AnimationCache::instance().addAnimation(eng::Animation::create(list, a.delayPerFrame), a.name);
    }
}

}  // namespace

// A null vip leaves the property out altogether, which is not the same map as one with an empty
// value.
MapObject FixtureMap::box(float x, float y, const char* vip) {
    MapObject o{x, y, 32, 32, {}};
    if (vip) o.properties.push_back({"vip", vip});
    return o;
}

MapObject FixtureMap::alien(float x, float y, int kind) { return {x, y, 32, 32, {{"monster", std::to_string(kind)}}}; }

MapObject FixtureMap::hole(float x, float y, int heath, int loop, int num, int max, int min, int radius) {
    return {x,
            y,
            32,
            32,
            {{"hole", "1"},
             {"heath", std::to_string(heath)},
             {"loop", std::to_string(loop)},
             {"num", std::to_string(num)},
             {"max", std::to_string(max)},
             {"min", std::to_string(min)},
             {"radius", std::to_string(radius)}}};
}

std::string FixtureMap::tmx() const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << width
        << "\" height=\"" << height << "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n";
    // A group named in leftOut is missing from the file completely, whereas one without objects is
    // still written, only empty.
    auto kept = [this](const char* group) {
        for (const std::string& g : leftOut)
            if (g == group) return false;
        return true;
    };
    int id = 1;
    // 32 must match the tile size in the header, or the flipped y values would be off.
    const int pixelHeight = height * 32;
    if (kept("rects")) writeGroup(out, id, "rects", rects, "", pixelHeight);
    if (kept("gift")) writeGroup(out, id, "gift", gifts, "", pixelHeight);
    if (kept("mission")) writeGroup(out, id, "mission", mission, missionType, pixelHeight);
    out << "</map>\n";
    return out.str();
}

void PlayFixture::SetUp() { openScreen(800, 480); }

// Can be called again in a test for another screen size. The old harness is destroyed before the
// new one is made, because a plain assignment would build the second while the first still lived.
// The settings store outlives both, so it is closed and pointed at a file in the new temporary
// folder before Definition::init runs.
void PlayFixture::openScreen(int width, int height) {
    play = nullptr;
    GameProcessState::install();
    h.reset();
    eng::SettingsStore::instance().close();
    h = std::make_unique<sktest::Harness>(width, height);
    // 1 at a visible width of 800, 1.2 at 960.
    Definition::scaleX = h->director().visibleSize().width / 800;
    eng::Log::setEchoToStderr(false);
    eng::SettingsStore::instance().setFile(h->tempDir().file("profile/settings.db"));
    Definition::init();
    SoundGame::isSound = true;
    eng::Random::seed(7);
    eng::AudioPlayer::instance().unloadAllEffects();
}

void PlayFixture::TearDown() {
    play = nullptr;
    h.reset();
    eng::SettingsStore::instance().close();
}

void PlayFixture::useFixtureMaps() {
    root_ = h->tempDir().file("content");
    fs::create_directories(root_ + "/resources/tileset");
    const std::string real = std::string(SKARNOX_CONTENT_DIR) + "/resources/";
    // The real folders are linked, not copied, and tileset is left out of the list so that written
    // maps land in the temporary folder. Links already there are skipped, which lets a test call
    // this more than once.
    for (const char* folder : {"texture", "font", "sound", "bg", "img"})
        if (fs::exists(real + folder) && !fs::exists(root_ + "/resources/" + folder))
            fs::create_directory_symlink(real + folder, root_ + "/resources/" + folder);
    eng::Files::setContentRoot(root_);
}

// The path must lie under the root that useFixtureMaps sets, and a second write for a level
// replaces its map.
void PlayFixture::writeMap(int level, const FixtureMap& map) {
    h->tempDir().write("content/resources/tileset/map" + std::to_string(level) + ".tmx", map.tmx());
}

PlayScene* PlayFixture::start(int level) {
    loadAtlasesAndAnimations();
    eng::Scene* scene = PlayScene::createScene(level);
    h->runScene(scene);
    // Null if the scene came up empty or its first child is no PlayScene, so callers check play
    // first.
    play = scene->childCount() ? dynamic_cast<PlayScene*>(scene->children().at(0)) : nullptr;
    return play;
}

// Starts the level on top of another scene, so that leaving it has somewhere to go. It returns the
// scene below; the level itself is found in play.
eng::Scene* PlayFixture::startAbove(int level) {
    eng::Scene* below = eng::Scene::create();
    h->runScene(below);
    h->step();
    loadAtlasesAndAnimations();
    eng::Scene* scene = PlayScene::createScene(level);
    h->director().pushScene(scene);
    h->step();
    play = scene->childCount() ? dynamic_cast<PlayScene*>(scene->children().at(0)) : nullptr;
    return below;
}

void PlayFixture::ownMarines(const std::vector<int>& kinds, int selected) {
    for (int kind : kinds) Definition::unlockMarine(kind);
    Definition::setCurrMarine(selected);
    Definition::reloadArrMarine();
}

// Touch points count y down from the top, so 115 above the bottom of a 480 px screen is 365.
eng::Vec2 PlayFixture::moveStickCentre() const { return {115, 480 - 115}; }

eng::Vec2 PlayFixture::fireStickCentre() const {
    const eng::Size size = eng::Director::instance().visibleSize();
    // The fire stick keeps its distance from the right edge: x is 685 on a width of 800.
    return {size.width - 115, 480 - 115};
}

// Names the effects loaded since the last call, without their folders, and empties the list, so
// each call starts a new count. An effect played twice is named once.
std::vector<std::string> PlayFixture::takeSounds() {
    std::vector<std::string> sounds = eng::AudioPlayer::instance().cachedEffects();
    eng::AudioPlayer::instance().unloadAllEffects();
    for (std::string& s : sounds) {
        const size_t slash = s.rfind('/');
        if (slash != std::string::npos) s = s.substr(slash + 1);
    }
    return sounds;
}

eng::Node* PlayFixture::mapChild(int tag) const {
    return play && play->_tileMap ? play->_tileMap->getChildByTag(tag) : nullptr;
}

// The mask must equal the code; a test of single bits would be wrong, since a wall, 3, shares bits
// with a marine, 1, and an alien, 2. Children without a body are passed over.
std::vector<eng::Node*> PlayFixture::mapChildrenWithCode(uint32_t code) const {
    std::vector<eng::Node*> found;
    if (!play || !play->_tileMap) return found;
    for (eng::Node* child : play->_tileMap->children()) {
        eng::PhysicsBody* body = eng::PhysicsBody::of(child);
        if (body && body->contactTestBitmask() == code) found.push_back(child);
    }
    return found;
}
