// The play layer's set-up: the scene, the parts that outlive a level, and the contact listener's hook.
#include "game/play/PlayScene.h"

#include "engine/base/Initialised.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/AtlasFrames.h"
#include "game/data/DataContent.h"
#include "game/data/Definition.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/dialogs/PauseDialog.h"
#include "game/hud/BarTopSprite.h"
#include "game/hud/DangerLayer.h"
#include "game/hud/Joystick.h"
#include "game/play/PlayHelpers.h"

using play::visibleSize;

BarTopSprite* _barTop = nullptr;
Joystick* _control = nullptr;
Joystick* _controlFire = nullptr;
eng::RefVector<ItemSprite>* _lstItem = nullptr;
int iUpdate = 0;

int PlayScene::_currLevel = 1;

void PlayScene::resetForNewRun() {
    _currLevel = 1;
    _barTop = nullptr;
    _control = nullptr;
    _controlFire = nullptr;
    _lstItem = nullptr;
    iUpdate = 0;
}

eng::Scene* PlayScene::createScene(int level) {
    // Must be set before create(): init() ends in reload(), which builds the level _currLevel
    // names.
    _currLevel = level;
    eng::Scene* scene = eng::Scene::create();
    eng::PhysicsWorld* world = eng::PhysicsWorld::createFor(scene);
    world->setGravity({0, 0});
    // When no layer comes back, the scene is still returned, with its physics world but without a
    // level.
    if (PlayScene* layer = PlayScene::create()) {
        scene->addChild(layer);
        // The first level is built: its bodies join and settle now, not in the level's first frame.
        world->addWaitingBodies();
        // The map was built inside init(), when the layer had no scene yet, so the world is given
        // its frame here, before the bodies settle.
        world->setFrame(layer->_tileMap);
        world->settle();
    }
    return scene;
}

PlayScene* PlayScene::create() { return eng::initialised(new PlayScene()); }

PlayScene::PlayScene() = default;

// A new layer may be set up before the old one is destroyed. Its init() has then already pointed
// _lstItem at its own list, so the old layer finds a mismatch and leaves all four pointers to its
// successor.
PlayScene::~PlayScene() {
    // The shared pointers must not outlive the layer whose parts they name.
    if (_lstItem == items_.get()) {
        _lstItem = nullptr;
        _barTop = nullptr;
        _control = nullptr;
        _controlFire = nullptr;
    }
}

bool PlayScene::init() {
    if (!eng::Layer::init()) return false;
    items_ = std::make_unique<eng::RefVector<ItemSprite>>();
    _lstItem = items_.get();

    // The RefPtr takes its own reference before release() drops the one from new, so _marine alone
    // keeps the marine alive. The result of init() is tested only after that hand-over, so a
    // failed marine goes with the layer instead of leaking.
    auto* marine = new MarineSprite();
    const bool marineMade = marine->init();
    _marine = marine;
    marine->release();
    if (!marineMade) return false;

    contactListener_ = eng::PhysicsContactListener::create();
    // The lambda holds a plain pointer to this layer, so the listener may hear only while the
    // layer lives: onEnter adds it to the world and onExit takes it off.
    contactListener_->onContactBegin = [this](const eng::PhysicsContact& contact) { onContactBegin(contact); };

    auto* bar = new BarTopSprite(this);
    // The shared pointer is set only once init() has succeeded, so it never names a bar that was
    // released here. After addChild the layer holds the bar and the first reference is dropped.
    // The two sticks below follow the same pattern.
    if (!bar->init()) {
        bar->release();
        return false;
    }
    _barTop = bar;
    addChild(bar, 100);
    bar->release();

    auto* control = new Joystick();
    if (!control->init(40, 40, Joystick::kMoveId)) {
        control->release();
        return false;
    }
    _control = control;
    addChild(control, 50);
    control->release();

    auto* controlFire = new Joystick();
    if (!controlFire->init(static_cast<int>(visibleSize().width - 190), 40, Joystick::kFireId)) {
        controlFire->release();
        return false;
    }
    _controlFire = controlFire;
    addChild(controlFire, 50);
    controlFire->release();

    auto* guide = eng::MenuItem::create(atlasSprite("btnGuide1.png"), atlasSprite("btnGuide2.png"), nullptr,
                                        [this](eng::Ref* sender) { guideCallback(sender); });
    // placeHud() finds the three buttons by these names and uses the result without a null test,
    // so a name changed here must change there too.
    guide->setName("GUIDE_BUTTON");

    auto* right = eng::MenuItem::create(atlasSprite("arrow1.png"), atlasSprite("arrow2.png"), atlasSprite("arrow3.png"),
                                        [this](eng::Ref* sender) { nextGun(sender); });
    right->setName("RIGHT_GUN");
    // Both arrows use the same three pictures; the half turn makes this one point the other way.
    right->setRotation(180);

    auto* left = eng::MenuItem::create(atlasSprite("arrow1.png"), atlasSprite("arrow2.png"), atlasSprite("arrow3.png"),
                                       [this](eng::Ref* sender) { previousGun(sender); });
    left->setName("LEFT_GUN");

    auto* menu = eng::Menu::create({guide, left, right});
    menu->setPosition(0, 0);

    _frameGun = atlasSprite("frameGun.png");
    _frameGun->setName("FRAME_GUN");
    // Marines count from 0 while the picture is asked for by that number plus one: marine 0 takes
    // picture 1.
    eng::Sprite* icon = atlasSprite(DataContent::kGunPictures.name(Definition::getCurrMarine() + 1));
    icon->setPosition(38.5f, 15);
    icon->setName("IC_GUN");
    _frameGun->addChild(icon);
    addChild(_frameGun, 30);

    addChild(menu, 30, "MENU");

    setTouchEnabled(true);
    setKeypadEnabled(true);
    schedule(
        "seeThroughSticks", [this](float) { seeThroughSticks(); }, 1.0 / 60);

    DangerLayer* danger = DangerLayer::create(this);
    if (!danger) return false;
    _danger = danger;
    // Order 20 keeps the hurt effects below the gun frame and buttons (30), the sticks and pause
    // box (50), the result box (60) and the top bar (100).
    addChild(danger, 20, "DANGER");

    addChild(CompleteDialog::create(this), 60, "COMPLETED");
    addChild(PauseDialog::create(this), 50, "PAUSE");

    // These two come last: placeHud() dereferences the bar, the fire stick, the menu and the gun
    // frame, and reload() puts a level under the parts made above.
    placeHud();
    reload();
    return true;
}

void PlayScene::onEnter() {
    eng::Layer::onEnter();
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene())) {
        world->addContactListener(contactListener_, this);
        // The first map may have been built before the layer was in its scene (see reload).
        world->setFrame(_tileMap);
    }
}

void PlayScene::onEnterTransitionFinished() {
    eng::Layer::onEnterTransitionFinished();
    layOutForView();
}

void PlayScene::onExit() {
    // Undoes the addition made in onEnter, so a layer that enters again does not have its listener
    // registered twice.
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene())) world->removeContactListener(contactListener_);
    eng::Layer::onExit();
}

// Offsets run from the right and top edges, so the controls keep their corner at any size. At 800
// by 480 the bar is at (400, 463), the fire stick and left arrow at x 610 and the right arrow at
// 760; the gun frame at 685 is exactly midway between the arrows.
void PlayScene::placeHud() {
    const eng::Size size = visibleSize();
    const float w = size.width;
    const float h = size.height;
    _barTop->setPosition(w / 2, h - 17);
    _controlFire->placeAt(static_cast<int>(w - 190), 40);
    eng::Node* menu = getChildByName("MENU");
    menu->getChildByName("GUIDE_BUTTON")->setPosition(w - 35, 190);
    menu->getChildByName("RIGHT_GUN")->setPosition(w - 40, 30);
    menu->getChildByName("LEFT_GUN")->setPosition(w - 190, 30);
    _frameGun->setPosition(w - 115, 20);
}

void PlayScene::layOutForView() {
    const eng::Size size = visibleSize();
    // The scene's size is the width the view lays out for: the level now fills the whole view.
    if (eng::Scene* running = scene()) running->setContentSize(size);
    setContentSize(size);
    placeHud();
    _barTop->layOut();
    _danger->layOut();
    // A box that is absent, or is of another type, casts to null and is skipped.
    if (auto* pause = dynamic_cast<PauseDialog*>(getChildByName("PAUSE"))) pause->layOut();
    if (auto* result = dynamic_cast<CompleteDialog*>(getChildByName("COMPLETED"))) result->layOut();
    // The intro text goes on across the new width: the move under way from where the text is,
    // the ones to come to the new places.
    if (getChildByName("TEXT_INTRO")) {
        // introPath() lists the end points in the order of introMoves_, so entry i of one belongs
        // to entry i of the other; empty slots are passed over.
        const std::array<eng::Vec2, 3> path = introPath(size);
        for (size_t i = 0; i < path.size(); ++i)
            if (introMoves_[i]) introMoves_[i]->retarget(path[i]);
    }
}
