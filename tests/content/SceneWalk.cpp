/*
 * Plays the game headless from the splash to both endings and records what it shows. Walker::run()
 * sets up a throwaway profile, starts the game in a Harness, then goes through the main menu, the
 * level selection and the levels in that order, each phase relying on the one before to have
 * opened its screen. Taps and waits are followed by look(), which walks the running scene and adds
 * to the layout and the label texts in the SceneWalk. The log is copied at the end, while the
 * harness still exists.
 */
#include "SceneWalk.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Files.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Menu.h"
#include "game/actors/BulletSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/app/GameApp.h"
#include "game/data/AppContent.h"
#include "game/data/Definition.h"
#include "game/hud/BarTopSprite.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/menus/UpgradeDialog.h"
#include "game/play/PlayScene.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace sktest {

namespace {

// Good for one run: it writes straight into the caller's SceneWalk, which must outlive it, and h_
// points to a harness that exists only inside run(). The phases return quietly when their screen
// is not there, so a walk that got stuck shows in levelsPlayed and the log, not as an error here.
class Walker {
public:
    Walker(SceneWalk& out, int width, int height, const SceneWalk::Shot& shot, const std::set<int>& levels,
           bool finePack)
        : out_(out), width_(width), height_(height), shot_(shot), levels_(levels), finePack_(finePack) {}

    void run() {
        // Holds the settings file and, for the plain pack, the content root, so it is declared
        // first and goes last, after the harness and the store are done with them.
        TempDir profileDir;
        // Set before the game starts, so that the walk uses a settings file of its own and starts
        // from the same state each time.
        eng::SettingsStore::instance().setFile(profileDir.file("settings.db"));
        {
            Harness harness(width_, height_);
            // The pack without its fine pack beside it: the engine has nothing finer to take.
            if (!finePack_) {
                const std::string root = profileDir.file("plain");
                std::filesystem::create_directories(root);
                for (const char* entry : {"logo.png", "resources"})
                    std::filesystem::create_symlink(std::string(SKARNOX_CONTENT_DIR) + "/" + entry, root + "/" + entry);
                // Has to happen before the launch below, so that the very first picture is already
                // looked up under the plain root.
                eng::Files::setContentRoot(root);
            }
            h_ = &harness;
            // A profile that opens every state: gold for each purchase, the last health step still to
            // buy, level one won with all stars, level two open and level three locked.
            Definition::setMoney(100000);
            Definition::setRateHeath(15);
            Definition::setCurrLevel(2);
            Definition::setStarForLevel(1, 3);
            Definition::setStarForLevel(2, 0);
            // Created before Application::instance() is asked for on the next line, and alive
            // until the log has been taken.
            GameApp app;
            harness.launch(*eng::Application::instance());
            look();
            harness.stepSeconds(1.0);
            shot("splash");
            // Together with the second above this makes 2.6 seconds, after which mainMenu()
            // expects MainScene to be running.
            harness.stepSeconds(1.6);
            mainMenu();
            levelSelection();
            levels();
            out_.log = harness.logLines();
            // The harness ends with this block, so the pointer must not outlast it.
            h_ = nullptr;
        }
        eng::SettingsStore::instance().close();
    }

private:
    SceneWalk& out_;
    int width_, height_;
    SceneWalk::Shot shot_;
    std::set<int> levels_;
    bool finePack_;
    Harness* h_ = nullptr;

    // An empty function is allowed: result() passes nullptr and goes through the same walk without
    // taking pictures.
    void shot(const std::string& screen) {
        if (shot_) shot_(screen, *h_);
    }

    eng::Director& director() { return eng::Director::instance(); }

    template <class T>
    T* runningLayer() {
        // Null when no scene runs or none of its direct children is a T. The phases use this to
        // find out whether the tap before them really changed the screen.
        eng::Scene* scene = director().runningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->children())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    // Notes the text of every label now in the running scene.
    void look() {
        if (eng::Scene* scene = director().runningScene()) collect(scene);
    }
    // A node is noted before its children and the children in their own order, so two walks that
    // did the same give lists that can be compared index by index.
    void collect(eng::Node* node) {
        const eng::Size size = node->contentSize();
        char entry[96];
        std::snprintf(entry, sizeof entry, "%s %s %.2fx%.2f", typeid(*node).name(), node->name().c_str(), size.width,
                      size.height);
        auto* label = dynamic_cast<eng::Label*>(node);
        // A label's size follows its font's rounding, which differs by a fraction between packs.
        out_.layout.push_back(label ? std::string(typeid(*node).name()) + " " + node->name() + " " + label->string()
                                    : std::string(entry));
        if (label) {
            bool known = false;
            for (const char* file : AppContent::kFonts) {
                // Compared by address: this counts on load() handing back the very font object the
                // label holds for the same file.
                if (label->font() == eng::BitmapFont::load(file)) {
                    out_.textsByFont[file].insert(label->string());
                    known = true;
                }
            }
            // Adds 1 when none of the game's fonts matched, otherwise 0.
            out_.unknownFontLabels += !known;
        }
        for (eng::Node* child : node->children()) collect(child);
    }

    // A finger on the middle of the node, then half a second for whatever it starts.
    void tap(eng::Node* node) {
        // Accepts null so that callers can pass the result of a lookup unchecked; a node without a
        // parent has no place on the screen to tap either.
        if (!node || !node->parent()) return;
        eng::Rect box = node->boundingBox();
        // The bounding box is given in the parent's space, so it is the parent that converts its
        // middle to scene units, and the view then turns those into the coordinates a touch has.
        eng::Vec2 view = director().view()->sceneToView(node->parent()->convertToWorldSpace({box.midX(), box.midY()}));
        h_->tap(0, view.x, view.y);
        h_->stepSeconds(0.6);
        look();
    }
    static eng::Node* child(eng::Node* parent, const char* name) {
        // Null in, null out, so lookups can be nested and a missing link anywhere ends in a tap()
        // that does nothing.
        return parent ? parent->getChildByName(name) : nullptr;
    }
    static eng::Node* tagged(eng::Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }
    template <class T>
    static T* firstChild(eng::Node* parent) {
        if (parent)
            for (eng::Node* c : parent->children())
                if (auto* found = dynamic_cast<T*>(c)) return found;
        return nullptr;
    }

    void mainMenu() {
        MainScene* menu = runningLayer<MainScene>();
        if (!menu) return;
        look();
        shot("menu");
        // Looked up once and used for both taps on the sound button, between the two taps on tag 3
        // of the main menu.
        eng::Node* settings = child(menu, "MENU_SETTING");
        tap(tagged(child(menu, "MENU_MAIN"), 3));
        shot("menu-settings");
        tap(tagged(settings, 0));  // sound off
        shot("menu-sound-off");
        tap(tagged(settings, 0));  // and on again
        tap(tagged(child(menu, "MENU_MAIN"), 3));

        tap(tagged(child(menu, "MENU_MAIN"), 2));
        shot("shop");
        eng::Node* buttons = child(child(child(menu, "UPGRADE_DIALOG"), "BOX"), "MENU");
        // Entries 4 and 5 are addressed by position below, which needs at least six children.
        // Returning here also leaves out the tap that starts the game, so the later phases find no
        // screen of theirs.
        if (!buttons || buttons->children().size() < 6) return;
        eng::Node* next = buttons->children()[4];
        tap(child(buttons, "BTN_HEATH"));  // the last step: the maximum
        shot("shop-health-maximum");
        tap(next);
        shot("shop-marine-for-sale");
        tap(child(buttons, "BTN_POWER"));  // bought
        tap(child(buttons, "BTN_POWER"));  // selected
        tap(child(buttons, "BTN_BULLET"));
        shot("shop-marine-bought");
        // Four taps, which with the one before the purchase make five steps.
        for (int gun = 2; gun <= 5; ++gun) tap(next);  // round to the first gun again
        tap(buttons->children()[5]);
        tap(tagged(child(menu, "MENU_MAIN"), 0));
    }

    void levelSelection() {
        LevelScene* levels = runningLayer<LevelScene>();
        if (!levels) return;
        look();
        shot("levels");
        auto* arrows = firstChild<eng::Menu>(levels);
        // Taken for the page arrows only if there are exactly two entries. The second tap undoes
        // the first, so that "level0" is looked for on the page the screen opened with.
        if (arrows && arrows->children().size() == 2) {
            tap(arrows->children()[0]);
            shot("levels-next-page");
            tap(arrows->children()[1]);
        }
        tap(child(levels, "level0"));
    }

    void playFor(double seconds) {
        // Past the intro text, with looks on the way: the level's labels come and go.
        for (double t = 0; t < seconds; t += 0.5) {
            // Looking every half second catches labels that are gone again by the end: 2.5 seconds
            // give five looks, where a single one at the end would miss the intro text.
            h_->stepSeconds(0.5);
            look();
        }
    }

    void measureAmmoLabel() {
        eng::Label* label = _barTop ? _barTop->_lblAmmo : nullptr;
        auto* bar = firstChild<eng::Sprite>(_barTop);
        if (!label || !bar) return;
        SceneWalk::Placed& a = out_.ammo;
        a.text = label->string();
        // The label's top and bottom edges are both taken to scene units, and their distance over
        // the unscaled height gives the scale with that of every parent included. Edges at 470 and
        // 450 with a height of 40 mean a scale of 0.5.
        float top = label->convertToWorldSpace({0, label->contentSize().height}).y;
        a.lineTop = top;
        a.scale = (top - label->convertToWorldSpace({0, 0}).y) / label->contentSize().height;
        // The bar's box is in the space of _barTop, its parent, so both edges are converted from
        // there to be comparable with the label's.
        eng::Rect box = bar->boundingBox();
        a.barTop = _barTop->convertToWorldSpace({0, box.maxY()}).y;
        a.barBottom = _barTop->convertToWorldSpace({0, box.minY()}).y;
        a.screenTop = director().visibleOrigin().y + director().visibleSize().height;
    }

    // What a fight looks like: an alien bullet on the marine, an alien hit beside it with its
    // health bar, and low health. The level starts again afterwards, as it was.
    void fight(PlayScene* play) {
        // Starts with one reference held here, dropped by release() below; if init() succeeded,
        // the map keeps the bullet as its child.
        auto* bullet = new BulletSprite();
        // Placed right on the marine, and the contact handler is called directly, so the hit does
        // not depend on physics steps bringing the two together.
        if (bullet->init(play->_marine->position(), {0, 2}, play->_tagBulletMonster, "alienshoot.png", 5)) {
            // Takes the level's own counter and moves it on, so the next alien bullet gets a
            // different tag.
            play->_tileMap->addChild(bullet, 15, play->_tagBulletMonster++);
            play->checkContackBody(eng::PhysicsBody::of(bullet), eng::PhysicsBody::of(play->_marine.get()));
        }
        bullet->release();
        h_->step(2);
        shot("level1-marine-hit");
        h_->stepSeconds(0.6);

        // A level may have no alien at this moment; the hit is then left out and the rest goes on.
        if (!play->_lstMonster.empty()) {
            MonsterSprite* alien = play->_lstMonster.at(0);
            alien->setPosition(play->_marine->position() + eng::Vec2(110, 0));
            play->_marine->stopAllActions();
            play->_marine->_countFire = 5;
            // Read before firing, because this tag is how the new bullet is found again once
            // fireBullet() has put it on the map.
            const int tag = play->_tagBullet;
            play->fireBullet();
            if (eng::Node* shotBullet = play->_tileMap->getChildByTag(tag))
                play->checkContackBody(eng::PhysicsBody::of(shotBullet), eng::PhysicsBody::of(alien));
            // One step only, so the picture shows the moment of the hit; the health bar is taken a
            // little later.
            h_->step();
            shot("level1-alien-hit");
            h_->stepSeconds(0.2);
            shot("level1-alien-health");
        }

        // Down to a sixth of the maximum, whatever the profile's health rate made it.
        _barTop->addHeath(static_cast<int>(static_cast<float>(_barTop->getMaxHeath()) / 6 - _barTop->getHeath()));
        h_->stepSeconds(0.5);
        shot("level1-low-health");
        // The fight changed the health and moved an alien, so the level is started afresh before
        // the pause dialog and the endings are shown.
        play->restartGame();
        playFor(2.5);
    }

    // Level one is played through its intro, a staged fight, the pause dialog and both endings.
    // The other levels are only started and watched for 2.5 seconds each.
    void levels() {
        PlayScene* play = runningLayer<PlayScene>();
        if (!play) return;
        h_->stepSeconds(0.5);
        look();
        shot("level1-intro");
        playFor(2.0);
        ++out_.levelsPlayed;
        shot("level1");
        measureAmmoLabel();
        fight(play);
        tap(child(child(_barTop, "MENU"), "BTN_PAUSE"));
        shot("pause");
        auto* pauseMenu = firstChild<eng::Menu>(child(child(play, "PAUSE"), "BOX"));
        if (pauseMenu && !pauseMenu->children().empty()) tap(pauseMenu->children()[0]);
        // False brings the completed ending and true the lost one. The restart between them gives
        // the second ending a running level to end.
        play->gameOver(false);
        playFor(2);
        shot("result-completed");
        play->restartGame();
        playFor(2.5);
        play->gameOver(true);
        playFor(1);
        shot("result-game-over");

        for (int level = 2; level <= LevelScene::kLevelCount; ++level) {
            // An empty set means every level; otherwise a level not named in it is skipped and not
            // counted.
            if (!levels_.empty() && !levels_.count(level)) continue;
            // Opened directly, so levels still locked in the profile are reached too. It replaces
            // the scene that play belongs to, so that pointer must not be used from here on.
            director().replaceScene(PlayScene::createScene(level));
            h_->step();
            // A level that did not come up is not counted, which is how a test comparing
            // levelsPlayed with the number of levels notices it.
            if (!runningLayer<PlayScene>()) continue;
            playFor(2.5);
            ++out_.levelsPlayed;
            shot("level" + std::to_string(level));
        }
    }
};

}  // namespace

const SceneWalk& SceneWalk::result() {
    // A static local is filled on the first call only, so tests that share this result pay for one
    // walk. With no set given, it plays every level.
    static const SceneWalk done = walk(800, 480, nullptr);
    return done;
}

SceneWalk SceneWalk::walk(int width, int height, const Shot& shot, const std::set<int>& levels, bool finePack) {
    SceneWalk out;
    Walker(out, width, height, shot, levels, finePack).run();
    return out;
}

}  // namespace sktest
