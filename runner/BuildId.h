#pragma once
// Identifies this build of the game: a hash of its sources and compile settings, made by the build.
// Replays carry it so that one played back on another build can say so.
#include <string>

std::string buildId();
