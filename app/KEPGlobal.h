// Process-wide values and constants that every scene shares.
#pragma once

#include <array>

#include "math/Size.h"

class KEPGlobal {
public:
    KEPGlobal() = delete;

    // Set at launch or at run time.
    static engine::Size screenSize; ///< design screen in points (640 x 960 after launch)
    static float scaleFactor;       ///< scale of the chosen resource set
    static float beadSize;          ///< edge of one board cell in points
    static float BGM_VOL;           ///< current music volume, 0 = off
    static float SFX_VOL;           ///< current effect volume, 0 = off
    static int maxBeadsCol;         ///< bead colours in play (5 with the remove power-up)

    static constexpr float BGM_VOL_MAX = 0.25f;
    static constexpr float SFX_VOL_MAX = 0.5f;
    static constexpr int boardRow = 7; ///< columns, x = 0..6
    static constexpr int boardCol = 7; ///< rows, y = 0..6
    static constexpr float COMBO_HAPPYTIME_DURATION = 10.0f;
    static constexpr std::array<const char*, 4> moveDir = {"horizontal", "vertical", "diagonal_1", "diagonal_2"};
    static constexpr std::array<const char*, 6> beadColorIdx = {"blue", "green", "orange", "pink", "purple", "yellow"};
    static constexpr std::array<const char*, 6> beadNames = {"blue_water", "green_leaf", "orange_fire",
                                                             "pink_heart", "purple_snow", "yellow_star"};
};
