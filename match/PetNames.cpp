#include "match/PetNames.h"

#include <array>

namespace {

// Ten pets a region, in id order, each named for what its picture shows (the content generator's
// bestiary row of the same id); a line is at most ten letters so it fits the name labels.
constexpr std::array<const char*, 90> kPetNames{
    // 1..10 village
    "GARDEN\nGUMDROP", "PUDDING\nDROP", "COTTON\nBUNNY", "BUTTON\nCHICK", "HONEY\nHAMSTER",
    "POLKA DOT\nMUSHROOM", "MARMALADE\nFOX", "BLUEBELL\nDEWDROP", "SIR\nROOSTER", "KING\nHONEYDROP",
    // 11..20 forest
    "SAPLING\nSLIME", "SLEEPY\nSHROOM", "ACORN\nSQUIRREL", "HOOTIE\nOWLET", "WILLOW\nWISP",
    "MOSSY\nSTUMP", "FERN\nFAWN", "MINT\nKINGFISHER", "MOONLIGHT\nMUSHROOM", "ELDER\nOAKLING",
    // 21..30 dune
    "SANDY\nDUMPLING", "CACTUS\nCUDDLES", "TURQUOISE\nSCARAB", "SPICE\nFENNEC", "TANGERINE\nSCORPION",
    "MIRAGE\nWISP", "OASIS\nPRICKLES", "SUNNY\nGECKO", "SANDSTONE\nIDOL", "SULTAN\nSCORPIO",
    // 31..40 sea nook
    "BUBBLE\nBLOB", "SNIPPY\nCRAB", "BUBBLEGUM\nJELLY", "CORAL\nCLOWNFISH", "GRAPE\nJELLY",
    "SEAFOAM\nSEAL", "LEMON\nPUFFER", "SEASHELL\nHERMIT", "LAGOON\nJELLYFISH", "CAPTAIN\nBLUEFIN",
    // 41..50 island
    "COCONUT\nSPROUT", "MANGO\nMACAW", "BANANA\nMONKEY", "SEAGRASS\nTURTLE", "HULA\nFROGGY",
    "TIKI\nTOTEM", "GUAVA\nLOVEBIRD", "PALM\nIGUANA", "PINEAPPLE\nPRINCE", "CHIEF\nSEA TURTLE",
    // 51..60 mountains
    "CRAGGY\nROCKLING", "ALPINE\nGOATIE", "CLIFFTOP\nOWL", "GRAVEL\nSLIME", "ROCKY\nMARMOT",
    "LICHEN\nBOULDER", "SILVER\nWOLFPUP", "SUMMIT\nEAGLE", "GRANITE\nWYVERN", "AMETHYST\nTITAN",
    // 61..70 winter falls
    "SNOWBALL\nSLIME", "CHILLY\nSNOWMAN", "FROSTY\nPENGUIN", "MITTEN\nPOLAR CUB", "FLURRY\nSPIRIT",
    "PEPPERMINT\nFOX", "ICICLE\nGOLEM", "BLIZZARD\nYETI", "AURORA\nSNOWY OWL", "FROSTFALL\nDRAGON",
    // 71..80 cavern
    "GLIMMER\nSLIME", "CRYSTAL\nBAT", "ECHO\nPHANTOM", "DIGGY\nMOLE", "SAPPHIRE\nGLOWCAP",
    "GEODE\nGOLEM", "LANTERN\nBEETLE", "CANDLE\nGHOSTIE", "OPAL\nJELLYFISH", "COUNT\nBATTY",
    // 81..90 volcano
    "MAGMA\nSLIME", "CINDER\nWISP", "SPOTTY\nSALAMANDER", "CHARCOAL\nNUGGET", "PHOENIX\nCHICK",
    "SPARKY\nIMP", "BASALT\nCRAB", "INFERNO\nSPRITE", "OBSIDIAN\nGUARDIAN", "VOLCANO\nDRAGON",
};

} // namespace

const char* petDisplayName(int id) {
    if (id < 1 || id > static_cast<int>(kPetNames.size())) return nullptr;
    return kPetNames[id - 1];
}
