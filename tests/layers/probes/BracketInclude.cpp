// Compiled as part of engine/base: the same header, named in angle brackets.
#include <engine/app/Director.h>

void probeBracketInclude() { static_cast<void>(&eng::Director::instance); }
