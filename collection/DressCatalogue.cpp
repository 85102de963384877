/*
 * Looks up a dress's name or description by id in two constant arrays, each read at index id - 1.
 * The arrays are matched by position alone, so a dress added, removed or moved in one needs the
 * same change in the other. Both lookups share one range, and outside it they return nullptr.
 */
#include "collection/DressCatalogue.h"

namespace {

const char* const kNames[DressCatalogue::kDresses] = {
    "CERULEAN FRILLS", "FUCHIA FRILLS",     "TANGERINE FRILLS", "FAUX SERAFUKU",   "DOWNTOWN DIXIE",
    "PINK JACKIE",     "SPRING FLING",      "QUIRKY QUEEN",     "PLAYFUL POLKA",   "TEA & CRUMPETS",
    "HEAD OF THE CLASS", "VINTAGE FEVER",   "QUEEN OF JOCKS",   "DATE NITE",       "NAVY JACKIE",
    "THAT 70\u2019S LOOK", "LAVENDER LUV",  "FALLEN ANGEL",     "GIRL NEXT DOOR",  "BANANANANA",
    "FIRST LADY",      "LOVE SUIT",         "SWEET MARINA",     "MADEMOISELLE",    "MAIDS OF HONOR",
    "DIVA IN BATIK",   "AFTER SCHOOL",      "PROM QUEEN",       "MINI BLACK DRESS", "THE SHOW-STOPPER",
};

const char* const kDescriptions[DressCatalogue::kDresses] = {
    "Frills that swish and twirl with every step.",
    "Ruffles for a chibi who loves to be seen.",
    "Zesty frills to cheer up the gloomiest day.",
    "A sailor look: top marks, no homework!",
    "Sassy and sweet, made for strolling downtown.",
    "A neat little number that knows it is cute.",
    "For picnics, blossoms and long spring days.",
    "Odd, bold and utterly charming, like its owner.",
    "Made for skipping, giggling and twirling.",
    "Neat as a teacup, sweet as strawberry jam.",
    "For the chibi who always knows the answer.",
    "Straight out of grandma's attic, still a hit.",
    "Sporty and speedy: captain of every team.",
    "Dressed to dazzle for a moonlit dinner.",
    "A classic cut, neat from collar to hem.",
    "Flowers and frills from a far-out decade.",
    "Dreamy and soft as a field of lavender.",
    "Heavenly sparkle with a pinch of mischief.",
    "Friendly, easy and always right next door.",
    "Sweet, sunny and a little bit a-peel-ing.",
    "A regal gown fit for greeting kings and queens.",
    "Wrapped in hearts: it says it all with love.",
    "Fresh as a sea breeze, sweet as seaside candy.",
    "Tres chic, for cocoa at a tiny Paris cafe.",
    "The bridesmaid everyone remembers.",
    "Swirls and sparkle for a true diva.",
    "For the moment the school bell rings.",
    "Sparkle enough to win the crown.",
    "Small, simple and never, ever wrong.",
    "The dress that stops every show.",
};

} // namespace

namespace DressCatalogue {

// DiaryGrid::dressId gives 0 for an empty slot, which arrives here as nullptr; test for it before
// using the text.
const char* name(int id) { return id >= 1 && id <= kDresses ? kNames[id - 1] : nullptr; }

// Id 20 reads entry 19, the "a-peel-ing" line that belongs to "BANANANANA".
const char* description(int id) { return id >= 1 && id <= kDresses ? kDescriptions[id - 1] : nullptr; }

} // namespace DressCatalogue
