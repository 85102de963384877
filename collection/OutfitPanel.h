// The decisions of the diary's outfit panel, apart from the drawing: which button it offers in
// each mode and view, how the dress bonus is laid out, and what tapping buy leads to.
#pragma once

#include <vector>

#include "collection/DiaryParam.h"
#include "math/Vec2.h"

class OutfitPanel {
public:
    enum class Button { None, Buy, Choose };
    /// Buy in the shop view; otherwise choose when dressing a chibi; nothing while browsing.
    static Button button(DIARY_TYPE mode, bool shopView);

    /// One icon of the dress bonus and its text, which sits at x = icon width + 50.
    struct BonusLine {
        const char* icon;
        engine::Vec2 at;    ///< the icon, on the panel
        const char* format; ///< printf format of the one value
        int value;
        float textY;        ///< the text's y on the icon
    };
    /// Nothing, one line, or add time and score side by side (two-line texts).
    static std::vector<BonusLine> bonusLines(int addTime, int scoreBonus);

    enum class Purchase {
        Nothing,   ///< owned already
        CoinStore, ///< too few coins: the coin store opens, nothing is sent
        Buy,       ///< the coins are enough (equal counts)
    };
    static Purchase purchase(bool owned, int coins, int price);
};
