#pragma once
// One alien kind: its frames and whether it fires. Read-only once built.
#include "engine/base/Ref.h"

class NpcData : public eng::Ref {
public:
    NpcData(const char* token, int lastWalkFrame, const char* deathFrame, bool fires, const char* bulletFrame);
    ~NpcData() override;

    int getMaxAnim() const { return maxAnim; }
    const char* getStrToken() const { return strToken; }
    const char* getStrDeath() const { return strDeath; }
    const char* getStrBullet() const { return strBullet; }
    bool getIsFire() const { return isFire; }
    bool getIsAnim() const { return isAnim; }

private:
    // Highest walking frame number; 0 for a kind drawn with one frame.
    int maxAnim;
    // Animated kinds: prefix of frames prefix + i + ".png", i = 0..maxAnim. Otherwise the one frame.
    const char* strToken;
    const char* strDeath;
    const char* strBullet;
    bool isFire;
    bool isAnim;
};
