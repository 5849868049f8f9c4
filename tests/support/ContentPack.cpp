/*
 * Lets a non-empty environment variable override the content path compiled in.
 */
#include "support/ContentPack.h"

#include <cstdlib>

namespace sktest {

std::string contentPack() {
    const char* chosen = std::getenv("SKARNOX_TEST_CONTENT");
    return chosen && *chosen ? chosen : SKARNOX_CONTENT_DIR;
}

}  // namespace sktest
