#pragma once
// What a fuzzer does when a reader breaks a promise about what it returned: stop at once, so
// libFuzzer keeps the input that did it.
#include <cstdlib>

inline void check(bool ok) {
    if (!ok) std::abort();
}
