#pragma once
// The player's profile and the game's shared data. The profile lives in the settings store and
// is never cached: every getter reads the store and every setter writes it at once.
#include "engine/base/RefVector.h"
#include "engine/store/SettingsStore.h"

class DataMarine;
class NpcData;

// Values read from the profile are checked where the game counts or indexes with them: a marine
// index outside the table, negative gold, ammunition or health steps read as the key's default.
class Definition {
public:
    Definition() = delete;

    // The profile writes made while one lives (one purchase, one level end, one selection) reach
    // the file together in one commit, or none of them does. Reads inside see the writes already
    // made. Keep it on the stack of the handler that makes the change; they nest.
    class Transaction {
    public:
        Transaction();

    private:
        eng::SettingsStore::Transaction transaction_;
    };

    static bool IsSound();
    static void setSound(bool on);
    // The small shake of the view when the marine is hit; on unless the player turned it off.
    static bool IsShake();
    static void setShake(bool on);
    static int getMoney();
    static void setMoney(int gold);
    // Adds to the stored gold in one transaction; the sum stops at the largest int and at 0.
    static void addMoney(int delta);
    static int getCurrMarine();
    static void setCurrMarine(int index);
    static bool getUnlockMarine(int index);
    static void unlockMarine(int index);
    static int getNumAmmo(int index);
    static void setAmmo(int index, int count);
    // Reads and writes in one transaction, so no other change comes between them; the sum stops
    // at the largest int and at 0.
    static void addAmmo(int index, int delta);
    static int getRateHeath();
    static void setRateHeath(int rate);
    static int getCurrLevel();
    static void setCurrLevel(int level);
    static int getStarFrLevel(int level);
    static void setStarForLevel(int level, int value);

    // Builds the marine and alien tables, then makes sure level one is open.
    static void init();
    // Re-reads every marine's status and ammunition from the profile.
    static void reloadArrMarine();
    // Back to a fresh process: no tables loaded, no scale taken from the view yet.
    static void resetForNewRun();

    static eng::RefVector<DataMarine> arrMarine;
    static eng::RefVector<NpcData> arrNpcs;
    // Visible width / 800: layouts drawn for an 800-wide screen multiply their x by it.
    static float scaleX;
    // On a screen narrower than 800 the pictures of such a layout shrink with their positions, or
    // they would run into each other; on a wider one they keep their size.
    static float narrowScale() { return scaleX > 0 && scaleX < 1 ? scaleX : 1; }
    // Where the 13 level buttons of a page stand in an 800 x 480 layout, x then y.
    static const int POS_BUTTON_LEVEL[13][2];
};
