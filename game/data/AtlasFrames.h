#pragma once
// Atlas frames by name, from the frames the splash screen loaded. An unknown name gives the engine's
// null frame, which draws nothing.
#include <string>

#include "engine/atlas/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"

inline eng::SpriteFrame* atlasFrame(const std::string& name) { return eng::SpriteFrameCache::instance().frame(name); }

inline eng::Sprite* atlasSprite(const std::string& name) { return eng::Sprite::createWithFrame(atlasFrame(name)); }
