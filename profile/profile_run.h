#pragma once

#include <cstdio>

namespace numerology::internal {

// Runs numerology-profile: prints the profile of the name and birth date in
// argv or, with no name there, of those typed at prompts on `err` and read
// from `in`; the personal numbers are for --on or today. Returns the exit
// status: 0, 1 when the name is too long or has nothing to count, reading
// or writing failed, or the typed input ended after a bad date, 2 for a
// usage error.
int run_numerology_profile(int argc, char** argv, std::FILE* in, std::FILE* out,
                           std::FILE* err);

}  // namespace numerology::internal
