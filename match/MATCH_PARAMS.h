// The record the preparation fills and the match reads once at its start.
#pragma once

#include <cstdint>

struct MATCH_PARAMS {
    int32_t monsterId = 0; ///< monster to fight
    int32_t level = 1;     ///< 1..10 within the region
    int32_t region = 1;    ///< 1..9; the match stores any other value as 0
    int32_t chibiId = 1;   ///< 1..9
    int32_t dressId = 0;   ///< 0..30
    int32_t petId = 0;     ///< pet brought along
    int32_t reserved = 0;  ///< always 0, not read
    bool freeze = false;       ///< freeze power-up bought
    bool removeColour = false; ///< remove power-up bought: five colours on the board
    bool scoreBooster = false; ///< score-booster power-up bought
    bool addTime = false;      ///< add-time power-up bought
};
