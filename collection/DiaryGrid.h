// What a page of the diary book's grid holds, apart from the drawing: the pages of each tab,
// where the slots sit, which pet, dress or place a slot shows, which places are open at a
// level, what an outfit slot shows in each view, the paging arrows and the pet countdown text.
#pragma once

#include <string>
#include <vector>

#include "collection/DiaryModes.h"
#include "math/Vec2.h"

class DiaryGrid {
public:
    static constexpr int kPetsPerRegion = 10;
    static constexpr int kDressesPerPage = 12;
    static constexpr int kLastDress = 30;
    static constexpr int kLastPet = 100;   ///< owned marks are kept for pet ids 0..100
    static constexpr int kPlaces = 9;
    static constexpr int kArrowBack = 1;   ///< the left arrow's tag
    static constexpr int kArrowNext = 2;   ///< the right arrow's tag

    /// Pages of a tab: outfits 3, pets 9 (one per region), places 1.
    static int pageCount(DiaryModes::Tab tab);
    /// Slot `tag` (pets 1..10, places 1..9, outfits 1..12) on the right page, design points;
    /// (0, 0) outside those.
    static engine::Vec2 slotPosition(DiaryModes::Tab tab, int tag);
    /// The pet of slot `tag` on pets page (region) `page`.
    static int petId(int page, int tag) { return (page - 1) * kPetsPerRegion + tag; }
    /// The dress of slot `slot` on outfits page `page`; 0 when the slot holds nothing (31..36).
    static int dressId(int page, int slot);
    /// Place `place` (1..9) is open at the player's level: place <= level / 10 + 1.
    static bool placeUnlocked(int place, int level);

    /// The page after tapping arrow `tag` on `page`; `page` for any other tag, or at an end.
    static int pageAfter(DiaryModes::Tab tab, int page, int tag);
    static bool backArrowShown(int page) { return page > 1; }
    static bool nextArrowShown(DiaryModes::Tab tab, int page) { return page < pageCount(tab); }

    /// What an outfit slot shows.
    enum class OutfitSlot {
        Unknown,  ///< the undiscovered mark
        Tappable, ///< the dress, opening its panel
        SoldOut,  ///< the dress greyed, "Sold Out!", not tappable
    };
    static OutfitSlot outfitSlot(bool owned, bool shopView);

    /// Owned marks 0..last from the ids the player data lists; ids outside 0..last are ignored.
    static std::vector<bool> ownedMarks(const std::vector<int>& ids, int last);

    /// A pet's wait as minutes and seconds, both at least two digits (307 -> "05:07",
    /// 600 -> "10:00"); 0 and below read "00:00".
    static std::string countdownText(int seconds);
};
