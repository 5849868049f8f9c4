// The numbers other things depend on, written out: the body kinds and tag ranges the contact rules
// and the tile map's lookups compare, and the marine statuses the shop shows. Renumbering one of
// them must be a decision, so it fails here first. (The profile's keys are pinned, against the
// settings file itself, by DefinitionTest.EveryEntryIsWrittenUnderItsKeyAndSurvivesARestart.)
#include <gtest/gtest.h>

#include "game/data/MarineStatus.h"
#include "game/data/PhysicsCode.h"

TEST(NumberedIdentities, BodyKindsTagRangesAndMarineStatusesKeepTheirNumbers) {
    const struct {
        const char* name;
        long long value;
        long long pinned;
    } identities[] = {
        {"marine body", PhysicsCode::kMarine, 1},
        {"alien body", PhysicsCode::kAlien, 2},
        {"wall body", PhysicsCode::kWall, 3},
        {"marine bullet body", PhysicsCode::kMarineBullet, 4},
        {"box body", PhysicsCode::kBox, 5},
        {"alien hole body", PhysicsCode::kHole, 7},
        {"alien bullet body", PhysicsCode::kAlienBullet, 8},
        {"first marine bullet tag", TagRange::kMarineBulletFirst, 1000},
        {"marine bullet tags end", TagRange::kMarineBulletEnd, 2000},
        {"first alien bullet tag", TagRange::kAlienBulletFirst, 2000},
        {"last alien bullet tag", TagRange::kAlienBulletLast, 3000},
        {"map object tags base", TagRange::kObjectBase, 5000},
        {"bullet burst action tag", TagRange::kActionBulletBurst, 999},
        {"selected marine", MARINE_SELECTED, 0},
        {"bought marine", MARINE_BOUGHT, 1},
        {"locked marine", MARINE_LOCKED, 2},
    };
    for (const auto& identity : identities) EXPECT_EQ(identity.value, identity.pinned) << identity.name;
}
