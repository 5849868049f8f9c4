#pragma once
// The marine and alien tables the game data is built from, and the pictures numbered by marine.
#include "game/data/FrameSeries.h"

struct DataContent {
    struct MarineRow {
        int power, ammoPrice, marinePrice;
        const char* bullet;
    };
    static constexpr MarineRow kMarines[] = {
        {2, 0, 0, "marineshoot1.png"},       {4, 350, 2200, "marineshoot2.png"},    {5, 600, 5000, "marineshoot3.png"},
        {7, 1500, 6500, "marineshoot4.png"}, {10, 1000, 12500, "marineshoot5.png"},
    };

    // An animated kind's token is the prefix of its walk frames; otherwise it is the one frame.
    struct NpcRow {
        const char* token;
        int maxAnim;
        const char* death;
        bool fire;
        const char* bullet;
    };
    static constexpr NpcRow kNpcs[] = {
        {"ad1", 2, "absmall.png", false, "alienshoot.png"},     {"b1.png", 0, "absmall.png", false, "alienshoot.png"},
        {"as1.png", 0, "absmall.png", false, "alienshoot.png"}, {"as2.png", 0, "absmall.png", true, "alienshoot.png"},
        {"ad2", 2, "ablarge.png", true, "alienshoot.png"},      {"as3.png", 0, "ablarge.png", true, "alienshoot.png"},
        {"as4.png", 0, "ablarge.png", true, "alienshoot.png"},  {"as3", 3, "as35.png", true, "alienshoot.png"},
        {"as5.png", 0, "ablarge.png", true, "as5fire.png"},     {"as4", 3, "as45.png", true, "alienshoot.png"},
    };

    // By marine number from 1: the gun shown in the gun frames, and its ammunition icon.
    static constexpr FrameSeries kGunPictures{"gun%d.png", 1, 5};
    static constexpr FrameSeries kAmmoPictures{"ammo%d.png", 1, 5};
};
