/*
 * Computes what each page of the grid holds without keeping any state: each method answers from
 * its arguments and the tables below. Pages and slot tags count from 1. A caller takes a page
 * through pageAfter, turns a slot into an id with petId or dressId, and places it with
 * slotPosition. Out-of-range slots give the origin or id 0 instead of reading past a table.
 */
#include "collection/DiaryGrid.h"

#include <algorithm>
#include <cstdio>

namespace {

using engine::Vec2;

// Columns and rows of the grid on the right page, design points.
constexpr float kLeft = 136, kMiddle = 276, kRight = 418;
// The y values fall from row to row, so y grows upwards.
constexpr float kRow1 = 468, kRow2 = 367, kRow3 = 268, kRow4 = 165;

// The pets page keeps its top-left corner for the region banner.
const Vec2 kPetSlots[] = {{kRight, kRow1}, {kLeft, kRow2}, {kMiddle, kRow2}, {kRight, kRow2}, {kLeft, kRow3},
                          {kMiddle, kRow3}, {kRight, kRow3}, {kLeft, kRow4}, {kMiddle, kRow4}, {kRight, kRow4}};
// Row by row from the left; places use just the first nine entries, leaving the bottom row empty.
const Vec2 kTwelveSlots[] = {{kLeft, kRow1},   {kMiddle, kRow1}, {kRight, kRow1}, {kLeft, kRow2},
                             {kMiddle, kRow2}, {kRight, kRow2},  {kLeft, kRow3},  {kMiddle, kRow3},
                             {kRight, kRow3},  {kLeft, kRow4},   {kMiddle, kRow4}, {kRight, kRow4}};

constexpr int kOutfitPages = 3, kPetPages = 9, kPlacePages = 1;
constexpr int kLevelsPerPlace = 10;

} // namespace

int DiaryGrid::pageCount(DiaryModes::Tab tab) {
    switch (tab) {
    case DiaryModes::kOutfits: return kOutfitPages;
    case DiaryModes::kPets: return kPetPages;
    case DiaryModes::kPlaces: return kPlacePages;
    }
    // Reached when `tab` holds a value outside the enumeration.
    return 1;
}

engine::Vec2 DiaryGrid::slotPosition(DiaryModes::Tab tab, int tag) {
    switch (tab) {
    case DiaryModes::kPets: return tag >= 1 && tag <= kPetsPerRegion ? kPetSlots[tag - 1] : Vec2();
    case DiaryModes::kPlaces: return tag >= 1 && tag <= kPlaces ? kTwelveSlots[tag - 1] : Vec2();
    case DiaryModes::kOutfits: return tag >= 1 && tag <= kDressesPerPage ? kTwelveSlots[tag - 1] : Vec2();
    }
    return {};
}

int DiaryGrid::dressId(int page, int slot) {
    if (page < 1 || page > kOutfitPages || slot < 1 || slot > kDressesPerPage) return 0;
    // Page 3, slot 6 gives 24 + 6 = 30, the last dress; slot 7 gives 31 and so 0.
    const int id = (page - 1) * kDressesPerPage + slot;
    return id <= kLastDress ? id : 0;
}

bool DiaryGrid::placeUnlocked(int place, int level) {
    // Integer division opens one place per ten levels: level 9 opens place 1, level 10 places 1
    // and 2.
    return place >= 1 && place <= kPlaces && place <= level / kLevelsPerPlace + 1;
}

int DiaryGrid::pageAfter(DiaryModes::Tab tab, int page, int tag) {
    if (tag == kArrowBack) return std::max(1, page - 1);
    if (tag == kArrowNext) return std::min(pageCount(tab), page + 1);
    return page;
}

DiaryGrid::OutfitSlot DiaryGrid::outfitSlot(bool owned, bool shopView) {
    if (shopView) return owned ? OutfitSlot::SoldOut : OutfitSlot::Tappable;
    return owned ? OutfitSlot::Tappable : OutfitSlot::Unknown;
}

std::vector<bool> DiaryGrid::ownedMarks(const std::vector<int>& ids, int last) {
    // One extra element lets an id index its own mark; max keeps a negative `last` from becoming a
    // huge size.
    std::vector<bool> marks(size_t(std::max(last, 0)) + 1, false);
    for (int id : ids)
        if (id >= 0 && id <= last) marks[size_t(id)] = true;
    return marks;
}

std::string DiaryGrid::countdownText(int seconds) {
    const int t = std::max(seconds, 0);
    char text[32];
    // Minutes are not folded into hours: 7384 seconds read "123:04".
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}
