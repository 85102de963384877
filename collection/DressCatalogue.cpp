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

} // namespace

namespace DressCatalogue {

const char* name(int id) { return id >= 1 && id <= kDresses ? kNames[id - 1] : nullptr; }

const char* description(int id) { return id >= 1 && id <= kDresses ? "" : nullptr; }

} // namespace DressCatalogue
