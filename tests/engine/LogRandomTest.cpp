/*
 * Checks that a log sink gets formatted lines until it is removed, and that the random generator
 * keeps to inclusive bounds and repeats itself for a given seed. The random tests seed first, so
 * their draws do not depend on earlier ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

TEST(Log, SinksGetEachLineExactlyAsFormatted) {
    std::vector<std::string> lines;
    int id = eng::Log::addSink([&](const std::string& l) { lines.push_back(l); });
    eng::Log::write("RELOAD LEVEL: %d", 7);
    eng::Log::write("%s", "no newline added");
    eng::Log::removeSink(id);
    eng::Log::write("after removal");
    ASSERT_EQ(lines, (std::vector<std::string>{"RELOAD LEVEL: 7", "no newline added"}));
}

TEST(Random, BothBoundsAreReachedAndNothingOutside) {
    eng::Random::seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = eng::Random::between(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    // Four distinct values within 0..3 mean that both bounds came up.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(eng::Random::between(5, 5), 5);
}

TEST(Random, SameSeedSameSequence) {
    eng::Random::seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(eng::Random::between(-100, 100));
    eng::Random::seed(42);
    for (int i = 0; i < 50; ++i) b.push_back(eng::Random::between(-100, 100));
    EXPECT_EQ(a, b);
}
