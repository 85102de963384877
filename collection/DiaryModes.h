// How each mode of the diary book looks and where it leads: which tabs show (and which is
// current), the coin panel, the title and first content page, the first-visit tutorial, the
// pet countdowns, and what closing the book does. One table, read by KEPDiaryLayer.
#pragma once

#include "collection/DiaryParam.h"

class DiaryModes {
public:
    enum Tab { kOutfits = 0, kPets = 1, kPlaces = 2 };
    /// The four tab buttons, in the book's order.
    enum Button { kOutfitsTab = 0, kPetsTab = 1, kShopTab = 2, kPlacesTab = 3, kTabButtons = 4 };
    /// What closing the book does.
    enum class Exit {
        Pop,              ///< back to the scene below (the main menu)
        Preparation,      ///< a new preparation with the chosen pet in place of the book
        NotifyChooserPop, ///< the chibi selection below shows the new dress, then back to it
    };

    struct Mode {
        DIARY_TYPE type;
        bool visible[kTabButtons]; ///< per Button
        Button current;            ///< the tab shown as current (disabled)
        float movedY;              ///< > 0: `moved` slides in again at this y
        Button moved;
        bool coinPanel;
        const char* title;
        const char* background; ///< the first content page
        Tab tab;                ///< the first tab
        bool shopView;          ///< the outfits start in the shop view
        const char* tutorialSet; ///< nullptr: none
        const char* tutorialKey;
        bool countdowns; ///< waiting pets show a countdown, ticking every second
        Exit exit;
    };

    /// The mode `type`, or nullptr for a value that is not a mode.
    static const Mode* find(int type);

    /// Pictures of the three content pages of the tabs (per Tab) and of the shop.
    static const char* tabBackground(Tab tab);
    static constexpr const char* kShopBackground = "UI/diary/dressing_shop_bg.png";
};
