// Builds a level map from the input, one the reader may well accept (any size, walls, boxes, the
// marine, aliens, holes, items and pay points anywhere, with any numbers in their properties,
// groups left out), and plays it in the real game: level loading, then three seconds of frames
// with both sticks held, or ten, which takes the holes through their first wave. A map the game cannot play must leave
// the level, never crash it.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/AppShell.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/app/HeadlessStart.h"
#include "engine/atlas/Animation.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/nodes/Scene.h"
#include "engine/store/SettingsStore.h"
#include "fuzz/FuzzCheck.h"
#include "game/data/AppContent.h"
#include "game/data/Definition.h"
#include "game/play/PlayScene.h"

namespace {

namespace fs = std::filesystem;

// Path of level one's map, set once at start-up; every input overwrites this file before the level
// is loaded from it.
std::string mapFile;

// The game's frames are the app shell's headless steps, as in every other run of the game.
eng::AppShell* shell = nullptr;

void oneFrame() { shell->frameNow(0); }

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"')
            out += "&quot;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out;
}

// Mostly on the map, sometimes just off it, now and then any number at all.
double place(FuzzedDataProvider& in, double side) {
    // One draw in ten takes any finite double and one takes a wide band, so a side of 640 gives
    // -640 to 1280; the other eight stay between 0 and side.
    switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: return in.ConsumeFloatingPoint<double>();
        case 1: return in.ConsumeFloatingPointInRange(-side, 2 * side);
        default: return in.ConsumeFloatingPointInRange(0.0, side);
    }
}

// A property value as text: one time in six any int, one in six up to eight arbitrary bytes that
// need not be a number, otherwise -5 to 300.
std::string number(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0: return std::to_string(in.ConsumeIntegral<int>());
        case 1: return escaped(in.ConsumeRandomLengthString(8));
        default: return std::to_string(in.ConsumeIntegralInRange(-5, 300));
    }
}

std::string properties(FuzzedDataProvider& in, const char* group) {
    static const char* const kKinds[] = {"monster", "marine", "hole", "item", "pay", "nothing"};
    std::ostringstream out;
    out << "<properties>";
    if (std::string(group) == "gift") {
        out << "<property name=\"vip\" value=\""
            << (in.ConsumeBool() ? "true" : escaped(in.ConsumeRandomLengthString(6))) << "\"/>";
    } else if (std::string(group) == "mission") {
        const std::string kind = in.PickValueInArray(kKinds);
        out << "<property name=\"" << kind << "\" value=\"" << number(in) << "\"/>";
        if (kind == "hole")
            for (const char* key : {"heath", "loop", "num", "max", "min", "radius"})
                out << "<property name=\"" << key << "\" value=\"" << number(in) << "\"/>";
    }
    out << "</properties>";
    return out.str();
}

std::string levelMap(FuzzedDataProvider& in) {
    static const char* const kMissions[] = {"Killing", "Hole", "Item"};
    // Sizes are in tiles of 32 pixels, so the largest map is 4096 pixels on a side.
    const int width = in.ConsumeIntegralInRange(1, 128);
    const int height = in.ConsumeIntegralInRange(1, 128);
    std::ostringstream out;
    out << "<map version=\"1.8\" orientation=\"orthogonal\" width=\"" << width << "\" height=\"" << height
        << "\" tilewidth=\"32\" tileheight=\"32\">\n";
    // Ids run on through the groups, so no two objects of a map share one.
    int id = 1;
    for (const char* group : {"rects", "gift", "mission"}) {
        // Leaves out each group one time in twenty, so loading also meets maps that lack it.
        if (in.ConsumeIntegralInRange(0, 19) == 0) continue;
        out << "<objectgroup name=\"" << group << "\">";
        if (std::string(group) == "mission")
            out << "<properties><property name=\"type\" value=\""
                << (in.ConsumeBool() ? in.PickValueInArray(kMissions) : escaped(in.ConsumeRandomLengthString(8)))
                << "\"/></properties>";
        for (int n = in.ConsumeIntegralInRange(0, 40); n > 0; --n) {
            // Positions are drawn against the map's size in pixels: a width of 20 tiles gives
            // place() a side of 640.
            out << "<object id=\"" << id++ << "\" x=\"" << place(in, width * 32.0) << "\" y=\""
                << place(in, height * 32.0) << "\" width=\"" << in.ConsumeIntegralInRange(0, 200) << "\" height=\""
                << in.ConsumeIntegralInRange(0, 200) << "\">" << properties(in, group) << "</object>";
        }
        out << "</objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

// Hands the director one touch event in view coordinates. The id tells the two held fingers apart
// and has to stay the same from press to release.
void touch(eng::InputEvent::Type type, int id, float x, float y) {
    eng::InputEvent e;
    e.type = type;
    e.touchId = id;
    e.viewLocation = {x, y};
    eng::Director::instance().queueInput(e);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::startHeadless({.quiet = true});
    char pattern[] = "/tmp/skarnox-level-fuzz-XXXXXX";
    check(mkdtemp(pattern) != nullptr);
    // The real content pack, but level one's map is the fuzzer's.
    const std::string root = pattern;
    const std::string real = std::string(SKARNOX_CONTENT_DIR) + "/resources/";
    fs::create_directories(root + "/resources/tileset");
    for (const char* folder : {"texture", "font", "sound", "bg", "img"})
        if (fs::exists(real + folder)) fs::create_directory_symlink(real + folder, root + "/resources/" + folder);
    mapFile = root + "/resources/tileset/map1.tmx";
    eng::Files::setContentRoot(root);

    eng::GLView* view = eng::GLView::create("fuzz", 800, 480, false);
    check(view != nullptr);
    view->setDesignResolution(800, 480, eng::ResolutionPolicy::FixedHeight);
    eng::Director::instance().setView(view);
    Definition::scaleX = 1;
    eng::SettingsStore::instance().setFile(root + "/settings.db");
    Definition::init();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const char* atlas : AppContent::kAtlases) check(frames.addAtlas(atlas));
    for (const NamedAnimation& a : AppContent::kAnimations) {
        std::vector<eng::SpriteFrame*> list;
        for (int i = a.frames.first; i <= a.frames.last; ++i) list.push_back(frames.frame(a.frames.name(i)));
        eng::AnimationCache::instance().addAnimation(eng::Animation::create(list, a.delayPerFrame), a.name);
    }
    eng::Director::instance().runScene(eng::Scene::create());
    // Lives as long as the process, as the director does.
    shell = new eng::AppShell(eng::AppShell::Pacing::AsFastAsPossible);
    oneFrame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider in(bytes, size);
    const int frames = in.ConsumeIntegralInRange(0, 3) == 0 ? 600 : 180;
    {
        std::ofstream out(mapFile, std::ios::trunc);
        out << levelMap(in);
    }
    eng::Director& director = eng::Director::instance();
    director.pushScene(PlayScene::createScene(1));
    // The intro, then both sticks held: the marine walks and fires.
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == 125) {
            touch(eng::InputEvent::Type::TouchDown, 1, 115, 365);
            touch(eng::InputEvent::Type::TouchDown, 2, 685, 365);
        }
        if (frame == 126) {
            touch(eng::InputEvent::Type::TouchMove, 1, 150, 330);
            touch(eng::InputEvent::Type::TouchMove, 2, 700, 330);
        }
        oneFrame();
    }
    touch(eng::InputEvent::Type::TouchUp, 1, 150, 330);
    touch(eng::InputEvent::Type::TouchUp, 2, 700, 330);
    // Back to the scene below, whether the level played or left at once.
    if (director.sceneCount() > 1) director.popScene();
    oneFrame();
    oneFrame();
    check(director.sceneCount() == 1);
    return 0;
}
