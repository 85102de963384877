// What an opener hands the diary book: the mode it opens in and the player's six values.
#pragma once

/// The four purposes of the diary book.
enum DIARY_TYPE {
    DIARY_TYPE_DIARY = 0,      ///< browsing the collection (main menu)
    DIARY_TYPE_BOUTIQUE = 1,   ///< the dress shop (main menu)
    DIARY_TYPE_CHOOSE_PET = 2, ///< picking the pet for the prepared match (preparation)
    DIARY_TYPE_SET_OUTFIT = 3, ///< picking one chibi's dress (chibi selection)
};

/// The values an opener fills for KEPDiaryLayer::setParam, in this order.
struct DiaryParam {
    int dressId = 0;    ///< the chibi's equipped dress
    int petId = 0;      ///< the equipped pet
    int chibiId = 0;
    int dressCount = 0; ///< dresses owned
    int petCount = 0;   ///< pets owned
    int gold = 0;
};
