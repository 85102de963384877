// Random texts for request nonces, drawn from the process's lrand48 generator so that a
// fixed seed (KEPRandom) repeats them.
#pragma once

#include <string>

/// n distinct characters of "0-9A-Za-z" kept in that order, for 1 <= n <= 62; the result
/// always ends in "z". Any other n gives "" (and logs one line).
std::string RandomString(int n);
