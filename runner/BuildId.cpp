/*
 * Returns the build's SKARNOX_BUILD_ID macro as a string.
 */
#include "runner/BuildId.h"

#include "skarnox_build_id.h"

std::string buildId() { return SKARNOX_BUILD_ID; }
