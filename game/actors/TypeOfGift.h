#pragma once
// What a pick-up lying on the map gives.
enum TypeOfGift {
    GIFT_GOLD = 0,   // 50 gold
    GIFT_COIN = 1,   // 10 gold
    GIFT_HEATH = 2,  // 100 health, added gradually
    GIFT_AMMO = 3,   // 100 bullets for one gun
};
