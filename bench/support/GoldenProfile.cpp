/*
 * Stores three settings in a file at the given path for level 19 and above; for lower levels it
 * returns before touching the path.
 */
#include "GoldenProfile.h"

#include "engine/store/SettingsStore.h"

namespace {

constexpr int kShopGunFrom = 19;

}  // namespace

void prepareGoldenProfile(const std::string& path, int level) {
    if (level < kShopGunFrom) return;
    eng::SettingsStore store;
    store.setFile(path);
    store.setInt("unlock_marine1", 1);
    store.setInt("curr_marine", 1);
    store.setInt("num_ammo1", 1000);
    static_cast<void>(store.close());
}
