// The sprite sheets and pictures a match shows from its first frame, by the record it is
// built from: the sheets the match loads, and with the pictures what is worth decoding ahead
// while the start-match request is on its way. Happy time's other region backgrounds are not
// among them (they are decoded when they first show), nor the battle effects' later pictures
// (decoded during the countdown).
#pragma once

#include <string>
#include <vector>

#include "match/MATCH_PARAMS.h"

class MatchPictures {
public:
    /// The atlases, in the order the match loads them: the chibi, her dress's picture set,
    /// the pet, the monster (its monster and pet sheets), then the board's.
    static std::vector<std::string> sheets(const MATCH_PARAMS& params);
    /// The single pictures the built match holds: the region's background and stage panel,
    /// the time bar, the monster bar, the power-up panels and buttons, the first picture of
    /// each battle effect and the countdown.
    static std::vector<std::string> pictures(const MATCH_PARAMS& params);
    /// Every picture of the battle stage's effects (attack, last attack, book), which the
    /// stage reads on each effect's first play.
    static std::vector<std::string> effectFrames();
    /// The background of a region 1..9.
    static std::string background(int region);
    /// The region a match shows: region 1 stands in for one outside 1..9.
    static int shownRegion(int region);
};
