#pragma once
// The profile a level's golden replay was recorded on (tests/e2e/record_golden.sh): fresh up to
// level 18; from level 19 on it holds marine 1 with 1000 bullets, the gun the campaign's shop has
// bought by then. Played on any other profile, the replay's input no longer plays the recorded run.
#include <string>

// Writes that profile to a new file at `path` (nothing for the levels played on a fresh one).
void prepareGoldenProfile(const std::string& path, int level);
