/*
 * Spells out content names as literals: picture, atlas, font and sound files below the content
 * root, and the frame names of the atlases. Nothing here consults the game's own tables, so a
 * change there does not reach these lists. frameNames puts its list together with two helpers, one
 * for numbered runs and one for buttons with two pictures, and adds irregular names singly. Each
 * call builds a fresh vector or string, and no state is kept between calls.
 */
#include "ExpectedContent.h"

namespace sktest {

namespace {

// Both ends are included and numbers are not padded: prefix "coin" with 0 and 4 gives coin0.png to
// coin4.png. Nothing is added when last is below first.
void series(std::vector<std::string>& out, const std::string& prefix, int first, int last) {
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i) + ".png");
}

// The first picture of a button carries no number, so series cannot build the pair: "btnPlay"
// gives btnPlay.png and btnPlay2.png.
void buttons(std::vector<std::string>& out, std::initializer_list<const char*> stems) {
    for (const char* s : stems) {
        out.push_back(std::string(s) + ".png");
        out.push_back(std::string(s) + "2.png");
    }
}

}  // namespace

std::vector<std::string> ExpectedContent::pictureFiles() {
    return {"logo.png", "resources/bg/bgmenu.png", "resources/bg/level.png", "resources/img/btnLevel.png",
            "resources/tileset/tileset.png"};
}

std::vector<std::string> ExpectedContent::atlasFiles() {
    return {"resources/texture/effects.plist", "resources/texture/texture.plist", "resources/texture/npcs.plist"};
}

std::vector<std::string> ExpectedContent::fontFiles() {
    return {"resources/font/fontText.fnt", "resources/font/fontScore.fnt", "resources/font/fontAmmo.fnt"};
}

std::vector<std::string> ExpectedContent::soundFiles() {
    // The case of each extension belongs to the name: .WAV and .wav stand side by side and are
    // different files on a case-sensitive file system.
    return {"resources/sound/bg.mp3",          "resources/sound/fire1.WAV",        "resources/sound/fire2.WAV",
            "resources/sound/fire3.wav",       "resources/sound/fire4.WAV",        "resources/sound/fire5.mp3",
            "resources/sound/alienshoot.WAV",  "resources/sound/getHeath.mp3",     "resources/sound/getCoin.wav",
            "resources/sound/getBullet.WAV",   "resources/sound/click.mp3",        "resources/sound/changeGunFail.WAV",
            "resources/sound/show.mp3",        "resources/sound/fail.mp3",         "resources/sound/aliendeath.wav",
            "resources/sound/explosion.mp3",   "resources/sound/upoff.wav",        "resources/sound/upon.mp3"};
}

std::vector<std::string> ExpectedContent::frameNames() {
    std::vector<std::string> f;
    // Splash loader and the named animations.
    series(f, "loading", 1, 8);
    series(f, "exgun", 1, 7);
    series(f, "y", 1, 20);
    series(f, "exbox", 1, 14);
    series(f, "twinkle", 1, 20);
    // The prefix ends in a digit of its own, so the run is ex11.png to ex110.png, not ex1.png to
    // ex10.png.
    series(f, "ex1", 1, 10);
    series(f, "ex2", 1, 14);
    series(f, "ex3", 1, 7);
    series(f, "twinkles", 1, 15);
    series(f, "coin", 0, 4);
    // Pay point and hive animations.
    series(f, "pay", 1, 20);
    series(f, "electric1", 1, 13);
    // Marines, their bullets, the pointer.
    for (int kind = 1; kind <= 5; ++kind) series(f, "marine" + std::to_string(kind), 0, 4);
    f.push_back("marinedeath.png");
    f.push_back("cursor.png");
    series(f, "marineshoot", 1, 5);
    // Aliens: walk frames, single pictures, deaths, bullets.
    series(f, "ad1", 0, 2);
    series(f, "ad2", 0, 2);
    // Gives as30.png to as33.png; the single pictures as3.png and as35.png are separate names and
    // are added below.
    series(f, "as3", 0, 3);
    series(f, "as4", 0, 3);
    for (const char* n : {"b1.png", "as1.png", "as2.png", "as3.png", "as4.png", "as5.png", "absmall.png", "ablarge.png",
                          "as35.png", "as45.png", "alienshoot.png", "as5fire.png"})
        f.push_back(n);
    // Items, gifts, boxes.
    for (const char* n : {"item.png", "hole.png", "heath.png"}) f.push_back(n);
    series(f, "ammo", 1, 5);
    series(f, "box_vip_", 1, 3);
    series(f, "box_nor_", 1, 4);
    // Menus.
    f.push_back("title.png");
    buttons(f, {"btnPlay", "btnExit", "btnUpgrade", "btnSetting", "btnSoundOn", "btnSoundOff", "btnMore", "btnRate",
                "btnFacebook", "btnTwiter", "right", "btnPause", "btnResume", "btnMenu", "btnRestart"});
    // The Purchase, Back and Guide buttons number their pictures 1 and 2, which the buttons helper
    // would not produce, so they are written out.
    for (const char* n : {"block.png", "acon.png", "acoff.png", "dialogupgrade.png", "btnPurchase1.png",
                          "btnPurchase2.png", "arrow1.png", "arrow2.png", "arrow3.png", "btnBack1.png", "btnBack2.png",
                          "frameGun.png", "icPower.png", "icHeath.png", "ratePower.png", "rateHeath.png", "rateOff.png",
                          "btnGuide1.png", "btnGuide2.png", "barTop.png", "barHeath.png", "icHeart.png", "dollar.png",
                          "digitalRound.png", "digitalControl.png", "roundFire.png", "dialog.png", "icTime.png",
                          "icTarget.png", "icDollar.png", "star.png"})
        f.push_back(n);
    series(f, "gun", 1, 5);
    return f;
}

std::string ExpectedContent::fontCharacters() {
    std::string s;
    // Runs from the space to the tilde, 95 characters. The bound must stay below 127: where char
    // is signed it cannot exceed 127, so a loop up to and including 127 would have no proper end.
    for (char c = 32; c < 127; ++c) s.push_back(c);
    return s;
}

}  // namespace sktest
