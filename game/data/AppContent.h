#pragma once
// Content every screen shares: the atlases and named animations the splash loads, and the fonts.
#include "game/data/FrameSeries.h"

struct AppContent {
    static constexpr const char* kLogo = "logo.png";
    // Red at the screen's edges, clear in the middle: shown over the level when the marine is hurt.
    static constexpr const char* kHurtVignette = "resources/img/vignette.png";

    // The effects atlas comes first: the loading animation runs from it while the others load.
    static constexpr const char* kEffectsAtlas = "resources/texture/effects.plist";
    static constexpr const char* kTextureAtlas = "resources/texture/texture.plist";
    static constexpr const char* kNpcsAtlas = "resources/texture/npcs.plist";
    static constexpr const char* kAtlases[] = {kEffectsAtlas, kTextureAtlas, kNpcsAtlas};

    static constexpr FrameSeries kLoading{"loading%d.png", 1, 8};
    static constexpr double kLoadingDelay = 0.1;

    static constexpr const char* kFontText = "resources/font/fontText.fnt";
    static constexpr const char* kFontScore = "resources/font/fontScore.fnt";
    static constexpr const char* kFontAmmo = "resources/font/fontAmmo.fnt";
    static constexpr const char* kFonts[] = {kFontText, kFontScore, kFontAmmo};

    // Names of the animations registered at start; scenes run them by these names.
    static constexpr const char* kGunBlast = "AE_GUN";
    static constexpr const char* kGold = "AG_GOLD";
    static constexpr const char* kBoxBlast = "AE_BOX";
    static constexpr const char* kTwinkle = "AE_TWINKLE";
    static constexpr const char* kBlast1 = "AE_EX1";
    static constexpr const char* kBlast2 = "AE_EX2";
    static constexpr const char* kBlast3 = "AE_EX3";
    static constexpr const char* kTwinkleSmall = "AE_TWINKLE_SMALL";
    static constexpr const char* kCoin = "AC_COIN";
    // An alien killed by a bullet: a quick splash of goo.
    static constexpr const char* kKillBurst = "AE_KILL";

    static constexpr NamedAnimation kAnimations[] = {
        {kGunBlast, {"exgun%d.png", 1, 7}, 0.1},  {kGold, {"y%d.png", 1, 20}, 0.1},
        {kBoxBlast, {"exbox%d.png", 1, 14}, 0.1}, {kTwinkle, {"twinkle%d.png", 1, 20}, 0.1},
        {kBlast1, {"ex1%d.png", 1, 10}, 0.1},     {kBlast2, {"ex2%d.png", 1, 14}, 0.1},
        {kBlast3, {"ex3%d.png", 1, 7}, 0.1},      {kTwinkleSmall, {"twinkles%d.png", 1, 15}, 0.1},
        {kCoin, {"coin%d.png", 0, 4}, 0.2},       {kKillBurst, {"exkill%d.png", 1, 9}, 0.05},
    };
};
