/*
 * Runs the shop dialog on top of the main menu. init() lays out a box of named nodes once, and the
 * later methods find those nodes by name and rewrite them instead of building the box again.
 * _indexGun picks the entry of Definition::arrMarine that is on view; the arrows move it and the
 * purchase handlers act on it. show() refreshes the table and the money before the box slides in,
 * and hide() gives the main menu its buttons back once the box has slid out. A purchase rereads
 * the money from Definition, checks it, then writes profile, table and labels together.
 */
#include "game/menus/UpgradeDialog.h"
#include "game/data/AtlasFrames.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/data/AppContent.h"
#include "game/data/DataContent.h"
#include "game/data/DataMarine.h"
#include "game/data/Definition.h"
#include "game/data/GameRules.h"
#include "game/menus/MainScene.h"
#include "game/platform/SoundGame.h"

namespace {

// The health button shows this price as the fixed text "1.500$" in init() and in
// menuHeathCallback(), so a new price means changing those too.
constexpr int kHeathPrice = 1500;
// The caption "add 1000 bullets" in init() repeats this number as fixed text.
constexpr int kAmmoLot = 1000;
constexpr int kPowerIcons = 10;
// The box waits this far above the top edge while the dialog is closed.
constexpr float kBoxHiddenRise = 600;

// The pattern must hold exactly one int conversion: "%d$" with 1500 gives "1500$". Text beyond 63
// characters is cut off.
std::string format(const char* fmt, int value) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

// A missing font leaves the label out (the engine logs it); the dialog still works.
void addLabel(eng::Node* parent, const char* font, const std::string& text, eng::Vec2 position, float scale,
              eng::Vec2 anchor, int z, const char* name) {
    eng::Label* label = eng::Label::create(text, font);
    if (!label) return;
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    // A name is given only to labels that are rewritten later; without one a label is fixed text
    // that nothing looks up.
    if (name) {
        parent->addChild(label, z, name);
    } else {
        parent->addChild(label, z);
    }
}

const eng::Vec2 kCentre{0.5f, 0.5f};

// Does nothing when the node is null or is no label, so a label left out for a missing font needs
// no check by the callers.
void setText(eng::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<eng::Label*>(node)) label->setString(text);
}

// Gives the table's own entry, so a status or ammunition count changed through the pointer is seen
// by the next reader of the table. An index outside the table gives null, as does index 0 while
// the table is empty.
DataMarine* marine(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Definition::arrMarine.size()) return nullptr;
    return Definition::arrMarine.at(static_cast<size_t>(index));
}

// Start position in init() and end position in hide(). On an 800 by 480 view this is x 400, y 480
// + 600 = 1080.
eng::Vec2 boxHiddenPosition() {
    eng::Size visible = eng::Director::instance().visibleSize();
    return {visible.width / 2, visible.height + kBoxHiddenRise};
}

}  // namespace

UpgradeDialog::UpgradeDialog(MainScene* delegate) : _delegate(delegate) {}

UpgradeDialog::~UpgradeDialog() = default;

MainScene* UpgradeDialog::getDelegate() const { return _delegate; }

// show() and hide() call through this pointer without a check, so it must be set and alive
// whenever the dialog can open or close.
void UpgradeDialog::setDelegate(MainScene* delegate) { _delegate = delegate; }

bool UpgradeDialog::init() {
    if (!initWithColor(eng::Color4{0, 0, 0, 80})) return false;
    setVisible(false);

    eng::Sprite* box = atlasSprite("dialogupgrade.png");
    box->setPosition(boxHiddenPosition());

    _indexGun = 0;
    // A placeholder for the first layout of the money label, which is hidden; show() replaces it
    // with the profile's amount before the player sees the box.
    _money = 99999;
    _rateHeath = Definition::getRateHeath();
    _maxIndexGun = static_cast<int>(Definition::arrMarine.size()) - 1;
    // Null when the table is empty; the layout below then falls back to a price, power and
    // ammunition of 0.
    DataMarine* first = marine(0);

    auto bind = [this](void (UpgradeDialog::*handler)(eng::Node*)) {
        return [this, handler](eng::MenuItem* sender) { (this->*handler)(sender); };
    };
    // A purchase button: its price label "TEXT" and a caption below the price.
    auto purchaseButton = [&](const char* name, eng::Vec2 position, const std::string& price,
                              const std::string& caption, const char* captionName,
                              void (UpgradeDialog::*handler)(eng::Node*)) {
        eng::MenuItem* button =
            eng::MenuItem::createWithFrames("btnPurchase1.png", "btnPurchase2.png", "", bind(handler));
        button->setName(name);
        button->setPosition(position);
        addLabel(button, AppContent::kFontText, price, {58, 22}, 0.5f, kCentre, 10, "TEXT");
        // Only the health caption gets a name, "MEMO", because it alone changes later, when the
        // last step has been bought.
        addLabel(button, AppContent::kFontAmmo, caption, {58, 68}, 0.8f, kCentre, 0, captionName);
        return button;
    };

    eng::MenuItem* powerButton =
        purchaseButton("BTN_POWER", {87, 289}, "BOUGHT", "upgrade power", nullptr, &UpgradeDialog::menuPowerCallback);
    powerButton->setEnabled(!(first && first->status == MARINE_SELECTED));

    eng::MenuItem* bulletButton = purchaseButton("BTN_BULLET", {87, 216}, format("%d$", first ? first->ammoPrice : 0),
                                                 "add 1000 bullets", nullptr, &UpgradeDialog::menuBulletCallback);
    // The dialog starts on marine 0, which is sold no bullets; reloadInfoPower() enables the
    // button for the others.
    bulletButton->setEnabled(false);

    // These texts must match the ones menuHeathCallback() writes, since a profile already at the
    // maximum never gets there: its button is disabled here.
    bool atMaximum = _rateHeath == GameRules::kMaxHealthRate;
    eng::MenuItem* heathButton =
        purchaseButton("BTN_HEATH", {87, 104}, atMaximum ? "MAXIMUM" : "1.500$",
                       atMaximum ? "You are master" : "upgrade heath", "MEMO", &UpgradeDialog::menuHeathCallback);
    if (atMaximum) heathButton->setEnabled(false);

    eng::MenuItem* next = eng::MenuItem::createWithFrames("arrow1.png", "arrow2.png", "arrow3.png",
                                                          bind(&UpgradeDialog::menuNextCallback));
    next->setPosition(214, 292);
    next->setRotation(90);
    eng::MenuItem* prev = eng::MenuItem::createWithFrames("arrow1.png", "arrow2.png", "arrow3.png",
                                                          bind(&UpgradeDialog::menuPrevCallback));
    prev->setPosition(214, 214);
    prev->setRotation(-90);
    eng::MenuItem* back =
        eng::MenuItem::createWithFrames("btnBack1.png", "btnBack2.png", "", bind(&UpgradeDialog::menuBackCallback));
    back->setPosition(472, 50);

    eng::Menu* menu = eng::Menu::create({bulletButton, heathButton, powerButton, prev, next, back});
    menu->setPosition(0, 0);
    // The menu is a child of the box, so the buttons travel with it and their positions are in the
    // box's space. Buttons have to be looked up through "MENU", not directly in the box.
    box->addChild(menu, 10, "MENU");

    eng::Sprite* gunFrame = atlasSprite("frameGun.png");
    gunFrame->setPosition(214, 252);
    box->addChild(gunFrame, 10, "FRAME_GUN");
    // Gun pictures are counted from 1 and marines from 0, so marine 0 has picture 1.
    eng::Sprite* gun = atlasSprite(DataContent::kGunPictures.name(1));
    gun->setPosition(38.5f, 15);
    gunFrame->addChild(gun, 10, "IC_GUN");

    eng::Sprite* powerIcon = atlasSprite("icPower.png");
    powerIcon->setPosition(298, 252);
    box->addChild(powerIcon, 0);
    createRateIcon(box, "ratePower.png", first ? first->power : 0, kPowerIcons, {336, 252});

    eng::Sprite* heathIcon = atlasSprite("icHeath.png");
    heathIcon->setPosition(207, 122);
    box->addChild(heathIcon, 0);
    createRateIcon(box, "rateHeath.png", _rateHeath, GameRules::kMaxHealthRate, {245, 122});

    addLabel(box, AppContent::kFontScore, "MONEY", {20, 20}, 1, {0, 0}, 0, nullptr);
    addLabel(box, AppContent::kFontScore, format("%d$", _money), {130, 20}, 1, {0, 0}, 10, "TEXT_MONEY");
    addLabel(box, AppContent::kFontAmmo, format("Ammo x %d", first ? first->numAmmo : 0), {280, 220}, 0.8f, {0, 0.5f},
             10, "TEXT_AMMO");

    addChild(box, 10, "BOX");
    return true;
}

void UpgradeDialog::show() {
    setVisible(true);
    getDelegate()->setTouchEnabled(false);
    // The marines' table was read at start-up; levels played since have spent and saved bullets.
    Definition::reloadArrMarine();
    // Has to follow the reload, because it fills the view from the table.
    if (_indexGun != 0) reloadInfoPower();
    _money = Definition::getMoney();
    eng::Node* box = getChildByName("BOX");
    setText(box->getChildByName("TEXT_MONEY"), format("%d$", _money));
    eng::Size visible = eng::Director::instance().visibleSize();
    // A move still under way (closing) gives way to this one.
    box->stopAllActions();
    box->runAction(eng::MoveTo::create(0.5, {visible.width / 2, visible.height / 2}));
}

// The dimmed layer stays visible and the main menu stays disabled until the box has left, because
// the closing step is queued behind the move. Stopping the box's actions drops that step as well:
// a second press of back starts a new sequence from where the box is, and a show() in between
// leaves the dialog open with the menu still disabled.
void UpgradeDialog::hide() {
    eng::Node* box = getChildByName("BOX");
    box->stopAllActions();
    box->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.5, boxHiddenPosition()),
        eng::CallFunc::create([this] {
            setVisible(false);
            getDelegate()->setTouchEnabled(true);
        }),
    }));
}

void UpgradeDialog::menuBackCallback(eng::Node*) {
    SoundGame::playClick();
    hide();
}

void UpgradeDialog::menuPrevCallback(eng::Node*) {
    SoundGame::playChangeGunOK();
    // Wraps at both ends: with six marines _maxIndexGun is 5, so going back from 0 gives 5 and
    // going on from 5 gives 0.
    _indexGun = _indexGun == 0 ? _maxIndexGun : _indexGun - 1;
    reloadInfoPower();
}

void UpgradeDialog::menuNextCallback(eng::Node*) {
    SoundGame::playChangeGunOK();
    _indexGun = _indexGun == _maxIndexGun ? 0 : _indexGun + 1;
    reloadInfoPower();
}

void UpgradeDialog::reloadInfoPower() {
    DataMarine* m = marine(_indexGun);
    if (!m) return;
    eng::Node* box = getChildByName("BOX");
    eng::Node* menu = box->getChildByName("MENU");
    auto* powerButton = dynamic_cast<eng::MenuItem*>(menu->getChildByName("BTN_POWER"));
    auto* bulletButton = dynamic_cast<eng::MenuItem*>(menu->getChildByName("BTN_BULLET"));

    // The icons of a row, lit and dark, share one name, so the removal is repeated once for each
    // icon init() or the last reload made. It must come before the new row is created, or the new
    // icons would be removed as well.
    for (int i = 0; i < kPowerIcons; ++i) box->removeChildByName("RATE_P");
    createRateIcon(box, "ratePower.png", m->power, kPowerIcons, {336, 252});

    // The status decides what the next press of the power button does: a bought marine can be
    // selected, a locked one shows its price and can be bought, and a selected one leaves nothing
    // to do.
    if (m->status == MARINE_BOUGHT) {
        setText(powerButton->getChildByName("TEXT"), "BOUGHT");
        powerButton->setEnabled(true);
    } else if (m->status == MARINE_LOCKED) {
        setText(powerButton->getChildByName("TEXT"), format("%d$", m->marinePrice));
        powerButton->setEnabled(true);
    } else if (m->status == MARINE_SELECTED) {
        setText(powerButton->getChildByName("TEXT"), "SELECTED");
        powerButton->setEnabled(false);
        ENG_LOG("IS SELECTED %d", _indexGun);
    }

    if (_indexGun != 0) {
        setText(box->getChildByName("TEXT_AMMO"), format("Ammo x %d", m->numAmmo));
        bulletButton->setEnabled(true);
    } else {
        // The first marine's gun never runs out, so there is nothing to sell for it.
        setText(box->getChildByName("TEXT_AMMO"), "Unlimited");
        bulletButton->setEnabled(false);
        powerButton->setEnabled(false);
    }
    setText(bulletButton->getChildByName("TEXT"), format("%d$", m->ammoPrice));

    if (auto* gun = dynamic_cast<eng::Sprite*>(box->getChildByName("FRAME_GUN")->getChildByName("IC_GUN"))) {
        // Only the picture is swapped; the sprite keeps its place in the frame. The + 1 turns the
        // marine index into the picture number.
        gun->setFrame(eng::SpriteFrameCache::instance().frame(DataContent::kGunPictures.name(_indexGun + 1)));
    }
}

// With value 3, count 10 and x 336, the lit icons stand at 336, 352 and 368 and the dark ones run
// from 384 to 480. A value of 0 or less gives a dark row, one above count a fully lit row. The row
// name is derived from the lit picture and is what the callers use to clear the row before drawing
// it again.
void UpgradeDialog::createRateIcon(eng::Node* parent, const char* frameName, int value, int count, eng::Vec2 position) {
    const char* rowName = std::strcmp(frameName, "rateHeath.png") == 0 ? "RATE_H" : "RATE_P";
    for (int i = 1; i <= count; ++i) {
        eng::Sprite* icon = atlasSprite(i <= value ? frameName : "rateOff.png");
        icon->setPosition(position);
        parent->addChild(icon, 0, rowName);
        position.x += 16;
    }
}

// Buying and selecting take two presses: the first turns a locked marine into a bought one, the
// second makes it the current one.
void UpgradeDialog::menuPowerCallback(eng::Node*) {
    // What one press changes reaches the profile whole or not at all.
    Definition::Transaction change;
    DataMarine* m = marine(_indexGun);
    if (!m) return;
    eng::Node* box = getChildByName("BOX");
    auto* powerButton = dynamic_cast<eng::MenuItem*>(box->getChildByName("MENU")->getChildByName("BTN_POWER"));

    if (m->status == MARINE_BOUGHT) {
        SoundGame::playClick();
        // The old choice is looked up before setCurrMarine() overwrites it, and goes back to
        // bought so that two marines are not marked as selected. An index outside the table is
        // skipped.
        if (DataMarine* selected = marine(Definition::getCurrMarine())) selected->status = MARINE_BOUGHT;
        m->status = MARINE_SELECTED;
        Definition::setCurrMarine(_indexGun);
        powerButton->setEnabled(false);
        setText(powerButton->getChildByName("TEXT"), "SELECTED");
    } else if (m->status == MARINE_LOCKED) {
        _money = Definition::getMoney();
        // Having exactly the price is enough and leaves 0. A refusal returns before anything has
        // been charged or unlocked.
        if (_money < m->marinePrice) {
            SoundGame::playUpOff();
            return;
        }
        _money -= m->marinePrice;
        // Still enabled: the next press selects the marine just bought.
        setText(powerButton->getChildByName("TEXT"), "BOUGHT");
        setText(box->getChildByName("TEXT_MONEY"), format("%d$", _money));
        // The table and the profile are both updated: the next press reads the status from the
        // table, while the unlocking itself is recorded through Definition.
        m->status = MARINE_BOUGHT;
        Definition::unlockMarine(_indexGun);
        Definition::setMoney(_money);
        SoundGame::playUpOn();
    }
}

void UpgradeDialog::menuBulletCallback(eng::Node*) {
    // What one press changes reaches the profile whole or not at all.
    Definition::Transaction change;
    DataMarine* m = marine(_indexGun);
    if (!m) return;
    eng::Node* box = getChildByName("BOX");
    _money = Definition::getMoney();
    // The price is for a whole lot of kAmmoLot bullets, not for one bullet.
    int price = m->ammoPrice;
    if (_money < price) {
        SoundGame::playUpOff();
        return;
    }
    _money -= price;
    Definition::setMoney(_money);
    setText(box->getChildByName("TEXT_MONEY"), format("%d$", _money));
    Definition::addAmmo(_indexGun, kAmmoLot);
    // What the profile now holds, so the shown count never drifts from the stored one.
    m->numAmmo = Definition::getNumAmmo(_indexGun);
    setText(box->getChildByName("TEXT_AMMO"), format("Ammo x %d", m->numAmmo));
    SoundGame::playUpOn();
}

void UpgradeDialog::menuHeathCallback(eng::Node*) {
    // Groups the money and the health step below, so that neither is stored without the other.
    Definition::Transaction change;
    eng::Node* box = getChildByName("BOX");
    _money = Definition::getMoney();
    if (_money < kHeathPrice) {
        SoundGame::playUpOff();
        return;
    }
    _rateHeath = Definition::getRateHeath();
    // Both refusals come before the charge, so a press at the maximum costs nothing. One step
    // below the maximum still passes and ends exactly on it.
    if (_rateHeath > GameRules::kMaxHealthRate - 1) {
        SoundGame::playUpOff();
        return;
    }
    _money -= kHeathPrice;
    Definition::setMoney(_money);
    setText(box->getChildByName("TEXT_MONEY"), format("%d$", _money));
    _rateHeath += 1;
    Definition::setRateHeath(_rateHeath);

    auto* heathButton = dynamic_cast<eng::MenuItem*>(box->getChildByName("MENU")->getChildByName("BTN_HEATH"));
    // After the last step the button goes dead, so the price gives way to a closing text.
    if (_rateHeath == GameRules::kMaxHealthRate) {
        setText(heathButton->getChildByName("TEXT"), "MAXIMUM");
        setText(heathButton->getChildByName("MEMO"), "You are master");
        heathButton->setEnabled(false);
    } else {
        setText(heathButton->getChildByName("TEXT"), "1.500$");
        setText(heathButton->getChildByName("MEMO"), "upgrade heath");
    }
    SoundGame::playUpOn();

    // Clears as many icons as init() created, since the row has kMaxHealthRate of them whatever
    // the value, and then draws it with one more lit.
    for (int i = 0; i < GameRules::kMaxHealthRate; ++i) box->removeChildByName("RATE_H");
    createRateIcon(box, "rateHeath.png", _rateHeath, GameRules::kMaxHealthRate, {245, 122});
}
