#include "match/PetNames.h"

#include <array>

namespace {

// Ten pets a region, in id order; a line is at most ten letters so it fits the name labels.
constexpr std::array<const char*, 90> kPetNames{
    // 1..10 village
    "FLUFFY\nMUFFIN", "PUDDING\nPIGLET", "BUTTON\nCHICK", "HAYSTACK\nHOPPER", "CLOVER\nCALF",
    "MOSSY\nMOLE", "BRAMBLE\nBUNNY", "TEAPOT\nTOAD", "SIR\nROOSTER", "GRANNY\nGOOSE",
    // 11..20 forest
    "ACORN\nSQUIRREL", "FERN\nFAWN", "TOADSTOOL\nTOT", "HOOTIE\nOWLET", "PINECONE\nPIP",
    "BERRY\nBADGER", "TWIG\nSPRITE", "MAPLE\nFOXY", "HOLLOW\nHEDGEHOG", "ELDER\nOAKLING",
    // 21..30 dune
    "SANDY\nSCARAB", "CACTUS\nCUDDLES", "DUNE\nJERBOA", "MIRAGE\nMOUSE", "PEBBLE\nTORTOISE",
    "SUNNY\nGECKO", "OASIS\nCAMEL", "SPICE\nFENNEC", "GOLDEN\nSPHINXY", "SULTAN\nSCORPIO",
    // 31..40 sea nook
    "BUBBLE\nCRAB", "SHELLY\nSNAIL", "CORAL\nPUFFER", "SEAFOAM\nSEAL", "PEARL\nOYSTER",
    "KELP\nKIPPER", "SALTY\nSTARFISH", "TIDE\nOTTER", "LAGOON\nLOBSTER", "CAPTAIN\nOCTOPUS",
    // 41..50 island
    "COCONUT\nCUB", "MANGO\nMACAW", "HULA\nPIGGY", "PALM\nPARROT", "TIKI\nTURTLE",
    "PINEAPPLE\nPONY", "BANANA\nMONKEY", "SUNSET\nTOUCAN", "LUAU\nLEMUR", "CHIEF\nCOCOBEAR",
    // 51..60 mountains
    "ROCKY\nMARMOT", "ALPINE\nGOATIE", "CLOUDY\nYAK", "EDELWEISS\nEWE", "CRAG\nCHIPMUNK",
    "SUMMIT\nPIKA", "BOULDER\nBEAR", "MISTY\nLLAMA", "GRANITE\nGRIFFIN", "THUNDER\nEAGLE",
    // 61..70 winter falls
    "SNOWBALL\nKIT", "FROSTY\nPENGUIN", "ICICLE\nIMP", "MITTEN\nMINK", "FLURRY\nFERRET",
    "COCOA\nCARIBOU", "GLACIER\nWALRUS", "SLEIGH\nREINDEER", "AURORA\nSWAN", "GRAND\nYETI",
    // 71..80 cavern
    "GLOWWORM\nGUS", "CRYSTAL\nBAT", "ECHO\nNEWT", "GEODE\nGOBLIN", "DRIPPY\nSLUG",
    "LANTERN\nMOTH", "AMETHYST\nSPIDER", "SHADOW\nSHREW", "GEMSTONE\nGOLEM", "DEEP\nDRAKELET",
    // 81..90 volcano
    "EMBER\nPUPPY", "CINDER\nKITTEN", "MAGMA\nMARMOSET", "ASHY\nARMADILLO", "LAVA\nLIZARD",
    "SPARKY\nIGUANA", "FLAME\nPHOENIX", "BLAZING\nBEETLE", "SCORCH\nSERPENT", "VOLCANO\nDRAGON",
};

} // namespace

const char* petDisplayName(int id) {
    if (id < 1 || id > static_cast<int>(kPetNames.size())) return nullptr;
    return kPetNames[id - 1];
}
