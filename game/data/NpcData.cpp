#include "game/data/NpcData.h"

NpcData::NpcData(const char* strToken, int maxAnim, const char* strDeath, bool isFire, const char* strBullet)
    : maxAnim(maxAnim),
      strToken(strToken),
      strDeath(strDeath),
      strBullet(strBullet),
      isFire(isFire),
      isAnim(maxAnim > 1) {}

NpcData::~NpcData() = default;
