// The test programs' entry: GoogleTest, with refusals fatal whatever the build type, so a caller's
// mistake that only logs a REFUSED line in a release build fails the test that made it. A test that
// provokes one on purpose holds an eng::RefusalsExpected while it does.
#include <gtest/gtest.h>

#include "engine/base/Precondition.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    eng::Precondition::setFatal(true);
    return RUN_ALL_TESTS();
}
