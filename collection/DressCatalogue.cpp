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
    "Frills that swish and twirl with every happy little step.",
    "Ruffles for a chibi who likes to be seen from very far away.",
    "Zesty frills, bright enough to cheer up the gloomiest day.",
    "A sailor-style look: top marks in fashion, no homework needed.",
    "Sassy and sweet, made for a stroll down the busiest street in town.",
    "A neat little number that looks pretty, and knows it.",
    "Made for picnics, blossoms and very long spring afternoons.",
    "Odd, bold and utterly charming, just like the one who wears it.",
    "Made for skipping, giggling and never standing still.",
    "Neat as a teacup and sweet as jam: the star of every tea party.",
    "Smart and tidy, for the chibi who always knows the answer.",
    "Straight out of grandma's attic, and still turning heads.",
    "Sporty, speedy and ready to captain every team in school.",
    "Dressed to dazzle for a moonlit dinner and a dance after.",
    "A classic cut, neat from the collar right down to the hem.",
    "Flowers, frills and a groovy glow, straight from a far-out decade.",
    "As dreamy and soft as a summer field of lavender.",
    "Heavenly sparkle with just a pinch of mischief.",
    "Friendly, easy and always there when you knock on the door.",
    "Sweet, sunny and just a little bit a-peel-ing.",
    "A regal gown, fit for greeting kings, queens and grumpy monsters.",
    "Wrapped in hearts: a suit that says it all with love.",
    "Fresh as a sea breeze and sweet as the harbour's candy shop.",
    "Tres chic, for sipping cocoa at a tiny Paris cafe.",
    "The bridesmaid's gown that everyone remembers after the wedding.",
    "Swirls and sparkle for a diva who never misses her cue.",
    "For the moment the school bell rings and the fun begins.",
    "Sparkle enough to win the crown and the very last dance.",
    "Small, simple and never, ever wrong.",
    "The dress that stops every show, and the monsters too.",
};

} // namespace

namespace DressCatalogue {

const char* name(int id) { return id >= 1 && id <= kDresses ? kNames[id - 1] : nullptr; }

const char* description(int id) { return id >= 1 && id <= kDresses ? kDescriptions[id - 1] : nullptr; }

} // namespace DressCatalogue
