// Random texts of distinct characters. RandomString draws from the process's lrand48
// generator, so that a fixed seed (KEPRandom) repeats it; RandomNonce draws the same kind of
// text from the operating system, for values that must never repeat across runs.
#pragma once

#include <functional>
#include <string>

/// n distinct characters of "0-9A-Za-z" kept in that order, for 1 <= n <= 62; the result
/// always ends in "z". Any other n gives "" (and logs one line).
std::string RandomString(int n);
/// The same text with its draws (non-negative) taken from `draw`.
std::string RandomString(int n, const std::function<long()>& draw);
/// The same text drawn from the operating system's random source: no seed repeats it.
std::string RandomNonce(int n);
