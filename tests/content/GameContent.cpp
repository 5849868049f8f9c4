/*
 * Builds the lists of files and atlas frames that the content tests check, out of the constants
 * the game itself loads from. Most lists copy a table or spell out a numbered series. The tileset
 * list goes further: it opens each level map in the pack and follows the references inside, so it
 * depends on the pack being there and the maps being readable. The picture list draws on the
 * tileset list, and allFiles() joins the file lists into one.
 */
#include "GameContent.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "game/actors/BoxSprite.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/AppContent.h"
#include "game/data/DataContent.h"
#include "game/data/NpcData.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

namespace fs = std::filesystem;

namespace sktest {

namespace {

// Both ends count: a series from 1 to 4 adds four names.
void add(std::vector<std::string>& out, const FrameSeries& series) {
    for (int i = series.first; i <= series.last; ++i) out.push_back(series.name(i));
}

// A path relative to a file's folder, as a name below the content root.
std::string besides(const std::string& file, const std::string& relative) {
    // For example "../img/a.png" named in "resources/tileset/map1.tmx" becomes
    // "resources/img/a.png". Normalising matters, because the same file reached by two routes must
    // give one spelling for the duplicate check in tilesetFiles().
    return (fs::path(file).parent_path() / relative).lexically_normal().generic_string();
}

// An unreadable file, a path that matches no node and a missing attribute all give an empty
// string, as pugixml's null nodes and attributes can be read without harm. tilesetFiles() uses
// that to tell the two kinds of tileset apart. If several nodes match, the first in the document
// is taken.
std::string attribute(const std::string& file, const char* node, const char* name) {
    pugi::xml_document doc;
    if (!doc.load_file(GameContent::inPack(file).c_str())) return {};
    return doc.select_node(node).node().attribute(name).value();
}

}  // namespace

std::string GameContent::inPack(const std::string& name) { return std::string(SKARNOX_CONTENT_DIR) + "/" + name; }

std::vector<std::string> GameContent::atlasFiles() {
    return {std::begin(AppContent::kAtlases), std::end(AppContent::kAtlases)};
}

std::vector<std::string> GameContent::fontFiles() {
    return {std::begin(AppContent::kFonts), std::end(AppContent::kFonts)};
}

std::vector<std::string> GameContent::soundFiles() {
    std::vector<std::string> out{SoundGame::kMusicFile};
    out.insert(out.end(), std::begin(SoundGame::kShotFiles), std::end(SoundGame::kShotFiles));
    out.insert(out.end(), std::begin(SoundGame::kEffectFiles), std::end(SoundGame::kEffectFiles));
    return out;
}

std::vector<std::string> GameContent::mapFiles() {
    std::vector<std::string> out;
    for (int level = 1; level <= LevelScene::kLevelCount; ++level) {
        char name[128];
        // The constant is a printf format that takes the level number, counted from 1.
        std::snprintf(name, sizeof name, PlayScene::kMapFile, level);
        out.push_back(name);
    }
    return out;
}

std::vector<std::string> GameContent::tilesetFiles() {
    std::vector<std::string> out;
    // Many maps may share one tileset, so a name is entered only the first time it turns up and
    // the order of discovery is kept.
    auto once = [&out](const std::string& name) {
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    };
    for (const std::string& map : mapFiles()) {
        // A map's tileset is either its own element with the picture, or a separate description.
        std::string tsx = attribute(map, "/map/tileset", "source");
        // No "source" on the element means the tileset is embedded, and its picture is then named
        // relative to the map.
        if (tsx.empty()) {
            once(besides(map, attribute(map, "/map/tileset/image", "source")));
            continue;
        }
        std::string description = besides(map, tsx);
        once(description);
        // The picture is named relative to the description that mentions it, not to the map, so it
        // is resolved from there.
        once(besides(description, attribute(description, "/tileset/image", "source")));
    }
    return out;
}

std::vector<std::string> GameContent::pictureFiles() {
    std::vector<std::string> out{AppContent::kLogo, MainScene::kBackground, LevelScene::kBackground,
                                 LevelScene::kLevelButton, AppContent::kHurtVignette};
    // The tileset list also holds the descriptions; the extension keeps those out of the pictures.
    for (const std::string& file : tilesetFiles())
        if (fs::path(file).extension() == ".png") out.push_back(file);
    return out;
}

// Names are added as the tables give them, without removing repeats, so a bullet shared by several
// rows is listed once for each.
std::vector<std::string> GameContent::frameNames() {
    std::vector<std::string> f;
    add(f, AppContent::kLoading);
    for (const NamedAnimation& a : AppContent::kAnimations) add(f, a.frames);
    for (const NamedAnimation* a : {&ItemSprite::kPayAnimation, &ItemSprite::kSparkAnimation}) add(f, a->frames);
    f.push_back(GiftSprite::kHeathFrame);
    f.push_back(ItemSprite::kItemFrame);
    f.push_back(ItemSprite::kHoleFrame);

    for (int kind = 0; kind < MarineSprite::kKinds; ++kind)
        for (int i = 0; i < MarineSprite::kFrameCount; ++i) f.push_back(MarineSprite::frameName(kind, i));
    f.push_back(MarineSprite::kCursorFrame);
    f.push_back(MarineSprite::kDeathFrame);
    for (const DataContent::MarineRow& m : DataContent::kMarines) f.push_back(m.bullet);
    add(f, DataContent::kGunPictures);
    add(f, DataContent::kAmmoPictures);

    for (const DataContent::NpcRow& row : DataContent::kNpcs) {
        // NpcData is reference counted and starts with one reference held here. The names are
        // copied into the list before release() gives it up at the end of the pass.
        auto* npc = new NpcData(row.token, row.maxAnim, row.death, row.fire, row.bullet);
        // The highest index is included: an animated row with a maximum of 3 gives frames 0 to 3,
        // while one without animation gives frame 0 alone.
        int last = npc->getIsAnim() ? npc->getMaxAnim() : 0;
        for (int i = 0; i <= last; ++i) f.push_back(MonsterSprite::walkFrameName(*npc, i));
        f.push_back(npc->getStrDeath());
        f.push_back(npc->getStrBullet());
        npc->release();
    }

    add(f, BoxSprite::kVipFrames);
    add(f, BoxSprite::kNormalFrames);
    return f;
}

// Tileset pictures appear twice, through tilesetFiles() and again through pictureFiles(), so the
// length of this list is not a count of distinct files.
std::vector<std::string> GameContent::allFiles() {
    std::vector<std::string> all;
    for (const auto& list : {atlasFiles(), fontFiles(), soundFiles(), mapFiles(), tilesetFiles(), pictureFiles()})
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::string GameContent::fontCharacters() {
    std::string s;
    // From the space to the tilde, 95 characters. Stopping below 127 also keeps c within the range
    // of a signed char.
    for (char c = 32; c < 127; ++c) s.push_back(c);
    return s;
}

}  // namespace sktest
