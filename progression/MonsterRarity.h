// How rare the level's monster is, by its number within the region (id mod 10): 7 and 8
// uncommon, 9 rare, the tenth super rare; the preparation shows a glow and bubbles for each.
#pragma once

class MonsterRarity {
public:
    enum class Kind { None, Uncommon, Rare, SuperRare };

    static Kind of(int monsterId);
    /// The glow picture and its bubbles; null for Kind::None.
    static const char* effectPicture(Kind kind);
    static const char* bubblesPicture(Kind kind);
};
