#pragma once
// The content pack the tests read: the build's folder, or whatever SKARNOX_TEST_CONTENT names (CTest
// runs the content and end-to-end tests once more with it set to the build's content.zip).
#include <string>

namespace sktest {

std::string contentPack();

}  // namespace sktest
