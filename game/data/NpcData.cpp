/*
 * Keeps one alien kind's values; the names stay plain pointers, so their strings must outlive the
 * object.
 */
#include "game/data/NpcData.h"

NpcData::NpcData(const char* token, int lastWalkFrame, const char* deathFrame, bool fires, const char* bulletFrame)
    : maxAnim(lastWalkFrame),
      strToken(token),
      strDeath(deathFrame),
      strBullet(bulletFrame),
      isFire(fires),
      isAnim(lastWalkFrame > 1) {}

NpcData::~NpcData() = default;
