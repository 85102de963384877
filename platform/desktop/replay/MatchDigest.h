// One line that sums up the game's state at a frame, for a recording and its replay to
// compare: "digest frame=N board=<49 cells> score=S clock=C hp=H". The board is the match's
// 49 cells in print-board's characters (colour digit, special letter, '.' empty), top row
// first; score and hp are the battle's; clock is the match clock's elapsed game seconds in
// the shortest form that reads back to the same float. Without a match each is "-".
#pragma once

#include <string>

class MatchDigest {
public:
    MatchDigest() = delete;
    static std::string line(unsigned frame);
};
