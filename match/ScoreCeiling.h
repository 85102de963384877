// The damage rule of one attack and, from it, the most points a match can score: the
// largest attack a setup (chibi, pet at its level, dress) allows, the most attacks the board
// reports a second, and the bonuses that come after the clock. The match scores with
// attackDamage (through KEPBalancing); the game server bounds a result with mostScore, so the
// two cannot drift apart.
//
// Attacks a second: the board reports an attack for a released chain (a touch drawn across at
// least three beads and lifted) and for a combo wave (the armed special beads going off
// together). A wave waits until no bead moves, and each wave removes at least its own bead,
// whose column then refills with a drop of at least one cell (0.075 s): at most 1 / 0.075 =
// 13.3 waves a second, counted as kWavesPerSecond. A chain needs a finger drawn over three
// beads and lifted again; kChainsPerSecond, ten of them every second for the whole match, is
// beyond what anyone draws (the game's own bot, which acts as soon as the board is still,
// draws about one, and its matches score well under 1 % of this bound). Every one of those
// attacks is counted as the largest: twenty beads or more, happy time, score booster bought,
// the chibi's colour.
#pragma once

class ScoreCeiling {
public:
    /// What a match's attacks depend on besides the attack itself.
    struct Setup {
        int chibi = 0;           ///< the chibi (its id is its effect)
        int petPercent = 0;      ///< the pet's bonus in percent at its level
        int dressMultiplier = 0; ///< the dress's percent added to damage
    };

    static constexpr int kChainsPerSecond = 10;
    static constexpr int kWavesPerSecond = 14;
    static constexpr int kAttacksPerSecond = kChainsPerSecond + kWavesPerSecond;
    /// An attack of this many beads or more does the most damage.
    static constexpr int kMostBeads = 20;

    /// After the clock: chibi 6 may get a last attack of 20..34 % of the score (once a match);
    /// the one-time offer's last attack adds as much, its kill-monster 200 % (random becomes
    /// either). Added time is played time, measured like the rest of the match.
    static constexpr int kLastAttackChibi = 6;
    static constexpr int kMostLastAttackPercent = 34;
    static constexpr int kKillMonsterPercent = 200;
    static constexpr int kOfferLastAttack = 2, kOfferKillMonster = 3, kOfferRandom = 4;

    ScoreCeiling() = delete;

    /// The setup of chibi 1..9 with pet 1..100 at petLevel and dress 0..30 (anything else
    /// counts as none).
    static Setup setupOf(int chibi, int pet, int petLevel, int dress);
    /// The pet's bonus in percent at its level (levels above 5 count as 5); 0 for no pet.
    static int petPercent(int pet, int level);
    /// The dress's percent added to damage; 0 for a dress without one or no dress.
    static int dressMultiplier(int dress);

    /// The damage, and points, of one attack of `beads` beads.
    static int attackDamage(const Setup& setup, int beads, bool happyTime, bool scoreBoost, bool red, bool purple);
    /// The largest attack of the setup.
    static int mostPerAttack(const Setup& setup);
    static long long mostPerSecond(const Setup& setup);
    /// `score` with the largest bonuses after the clock that the chibi and the offer item
    /// (0 none, 1..4) allow.
    static long long withBonuses(long long score, int chibi, int offerItem);
    /// The most a match of `seconds` game seconds with that setup and offer item can score.
    static long long mostScore(const Setup& setup, long long seconds, int offerItem);
    /// The most any setup scores in `seconds` with any offer.
    static long long mostOfAnySetup(long long seconds);
};
