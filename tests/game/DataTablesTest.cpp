/*
 * Pins the fixed game tables to literal copies, so that an accidental change to a price, a picture
 * name or a position fails here. The marine and alien records exist only after Definition::init
 * has built them, and the tests run it on a fresh profile. The level button positions are plain
 * static data and need neither.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProfileFixture.h"
#include "game/data/DataMarine.h"
#include "game/data/NpcData.h"

using DataTablesTest = ProfileFixture;

TEST_F(DataTablesTest, MarineTableFieldByField) {
    Definition::init();
    struct Row {
        int power, ammoPrice, marinePrice;
        const char* bullet;
    };
    const Row rows[] = {
        {2, 0, 0, "marineshoot1.png"},       {4, 350, 2200, "marineshoot2.png"},    {5, 600, 5000, "marineshoot3.png"},
        {7, 1500, 6500, "marineshoot4.png"}, {10, 1000, 12500, "marineshoot5.png"},
    };
    // Stops the test on a wrong count, since the loop below reads five records by index.
    ASSERT_EQ(Definition::arrMarine.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const DataMarine* m = Definition::arrMarine.at(i);
        EXPECT_EQ(m->index, i);
        EXPECT_EQ(m->power, rows[i].power);
        EXPECT_EQ(m->ammoPrice, rows[i].ammoPrice);
        EXPECT_EQ(m->marinePrice, rows[i].marinePrice);
        EXPECT_STREQ(m->strBullet, rows[i].bullet);
        EXPECT_EQ(m->numAmmo, 0);
        // With nothing bought, the current marine 0 has status 0 and the others have 2.
        EXPECT_EQ(m->status, i == 0 ? 0 : 2);
    }
    // Built again at the next start: still five records, not ten.
    Definition::init();
    EXPECT_EQ(Definition::arrMarine.size(), 5u);
    EXPECT_EQ(Definition::arrNpcs.size(), 10u);
}

// The animated kinds have a bare token and a maxAnim above 0; the others name a whole picture file
// and have 0. Kinds 0 to 2 do not fire but still carry a bullet picture.
TEST_F(DataTablesTest, AlienTableFieldByField) {
    Definition::init();
    struct Row {
        const char* token;
        int maxAnim;
        const char* death;
        bool fire;
        const char* bullet;
        bool anim;
    };
    const Row rows[] = {
        {"ad1", 2, "absmall.png", false, "alienshoot.png", true},
        {"b1.png", 0, "absmall.png", false, "alienshoot.png", false},
        {"as1.png", 0, "absmall.png", false, "alienshoot.png", false},
        {"as2.png", 0, "absmall.png", true, "alienshoot.png", false},
        {"ad2", 2, "ablarge.png", true, "alienshoot.png", true},
        {"as3.png", 0, "ablarge.png", true, "alienshoot.png", false},
        {"as4.png", 0, "ablarge.png", true, "alienshoot.png", false},
        {"as3", 3, "as35.png", true, "alienshoot.png", true},
        {"as5.png", 0, "ablarge.png", true, "as5fire.png", false},
        {"as4", 3, "as45.png", true, "alienshoot.png", true},
    };
    ASSERT_EQ(Definition::arrNpcs.size(), 10u);
    for (int kind = 0; kind < 10; ++kind) {
        // Adds the kind to each failure message, because the comparisons below do not name it.
        SCOPED_TRACE(kind);
        const NpcData* n = Definition::arrNpcs.at(kind);
        EXPECT_STREQ(n->getStrToken(), rows[kind].token);
        EXPECT_EQ(n->getMaxAnim(), rows[kind].maxAnim);
        EXPECT_STREQ(n->getStrDeath(), rows[kind].death);
        EXPECT_EQ(n->getIsFire(), rows[kind].fire);
        EXPECT_STREQ(n->getStrBullet(), rows[kind].bullet);
        EXPECT_EQ(n->getIsAnim(), rows[kind].anim);
    }
}

// Each row is the x and y of one button, compared by slot, so the order of the table counts too.
TEST(DefinitionData, LevelButtonPositions) {
    const int expected[13][2] = {{102, 55},  {215, 120}, {102, 183}, {103, 312}, {215, 248}, {328, 57}, {328, 185},
                                 {328, 314}, {441, 122}, {441, 250}, {553, 59},  {553, 188}, {552, 317}};
    for (int slot = 0; slot < 13; ++slot) {
        EXPECT_EQ(Definition::POS_BUTTON_LEVEL[slot][0], expected[slot][0]) << slot;
        EXPECT_EQ(Definition::POS_BUTTON_LEVEL[slot][1], expected[slot][1]) << slot;
    }
}
