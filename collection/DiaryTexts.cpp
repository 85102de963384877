#include "collection/DiaryTexts.h"

namespace {

const char* const kPlaceNames[DiaryTexts::kPlaces] = {
    "CHIBI VILLAGE", "VELVET FOREST",  "DREARY DUNE", "NEPTUNE'S NOOK",      "VERY LOST ISLANDS",
    "MISTY MOUNTAINS", "WINTER FALLS", "CAVERN OF\nEPIC DOOM", "BIG DADDY\nVOLCANO",
};

} // namespace

namespace DiaryTexts {

const char* placeName(int id) { return id >= 1 && id <= kPlaces ? kPlaceNames[id - 1] : nullptr; }

const char* placeDescription(int id) { return id >= 1 && id <= kPlaces ? "" : nullptr; }

const char* petDescription(int id) { return id >= 1 && id <= 90 ? "" : nullptr; }

} // namespace DiaryTexts
