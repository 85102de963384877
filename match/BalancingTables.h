// The fixed tables of the balancing rules, digit for digit, and the construction of the pet
// bonus table. KEPBalancing reads them; tests check them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace BalancingTables {

inline constexpr int kRegions = 9;        ///< regions with levels, 1..9
inline constexpr int kLevels = 10;        ///< levels 1..10 within a region
inline constexpr int kBlocks = 10;        ///< blocks of ten monster and pet ids: ids 1..100
inline constexpr int kMaxId = kBlocks * 10;
inline constexpr int kFirstRareK = 7;     ///< k = 7..10 (id = (block - 1) * 10 + k) are rare
inline constexpr int kPetLevels = 5;      ///< levels 1..5 are stored; higher levels count as 5
inline constexpr int kDresses = 31;       ///< dress ids 0..30

/// k = 1..10 of a monster or pet id (1..100).
constexpr int idK(int id) { return (id - 1) % 10 + 1; }
/// Region block 1..10 of a monster or pet id (1..100).
constexpr int idBlock(int id) { return (id - 1) / 10 + 1; }

/// Hit points of ordinary monsters (k = 1..6): rows region 1..9, columns level 1..10.
inline constexpr std::array<std::array<int, kLevels>, kRegions> kOrdinaryHp{{
    //   L1      L2      L3      L4      L5      L6      L7      L8      L9     L10
    {  2200,   2600,   3000,   5500,   6500,   7500,   8800,  10400,  12000,  15000}, // 1
    {  2300,   2900,   3500,   5750,   7250,   8750,   9200,  11600,  14000,  17500}, // 2
    {  2450,   3350,   4250,   6125,   8375,  10625,   9800,  13400,  17000,  21250}, // 3
    {  2675,   4025,   5375,   6688,  10063,  13438,  10700,  16100,  21500,  26875}, // 4
    {  3013,   5038,   7063,   7531,  12594,  17656,  12050,  20150,  28250,  35313}, // 5
    {  3519,   6556,   9594,   8797,  16391,  23984,  14075,  26225,  38375,  47969}, // 6
    {  4278,   8834,  13391,  10695,  22086,  33477,  17113,  35338,  53563,  66953}, // 7
    {  5417,  12252,  19086,  13543,  30629,  47715,  21669,  49006,  76344,  95430}, // 8
    {  7126,  17377,  27629,  17814,  43443,  69072,  28503,  69509, 110516, 138145}, // 9
}};

/// Fixed hit points of rare monsters, whatever the level: rows region block 1..10,
/// columns k = 7 and 8 (shared), k = 9, k = 10.
inline constexpr std::array<std::array<int, 3>, kBlocks> kRareHp{{
    // k7,8     k9     k10
    { 19000,  25000,  35000}, // 1
    { 23500,  32500,  47500}, // 2
    { 30250,  43750,  66250}, // 3
    { 40375,  60625,  94375}, // 4
    { 55563,  85938, 136563}, // 5
    { 78344, 123906, 199844}, // 6
    {112516, 180859, 294766}, // 7
    {163773, 266289, 437148}, // 8
    {240660, 394434, 650723}, // 9
    {250000, 350000, 500000}, // 10
}};

/// The fixed hit points of monster `id` (1..100): the rare value for k = 7..10, else 0.
constexpr int fixedHp(int id) {
    const int k = idK(id);
    if (k < kFirstRareK) return 0;
    return kRareHp[idBlock(id) - 1][k <= 8 ? 0 : k - 8];
}

/// Base damage by the number of beads n = 0..20 in one report; more than 20 counts as 20.
inline constexpr std::array<int, 21> kBaseDamage{
    0, 0, 0, 40, 72, 120, 168, 216, 280, 336, 400,      // n = 0..10
    650, 800, 950, 1200, 1400, 1500, 1650, 2000, 2300, 2550, // n = 11..20
};

/// The ability texts of chibis 1..9, as the player reads them.
inline constexpr std::array<const char*, 9> kChibiAbility{
    "Add happy time 3 s",             // 1
    "Add 10 s",                       // 2
    "Add beads score 10%",            // 3
    "Multiple score 150%",            // 4
    "Add freeze time 10 s",           // 5
    "Last attack chance 20%",         // 6
    "Add 50% score for red beads",    // 7
    "Add 5% multiplier",              // 8
    "Add 50% score for purple beads", // 9
};
inline constexpr const char* kNoAbility = "no effect";

struct DressEffect {
    int addTime;    ///< seconds added to the match
    int multiplier; ///< percent added to damage
};

/// Effects of dresses 0..30 (only 9..30 have one).
inline constexpr std::array<DressEffect, kDresses> kDressEffect{{
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, // 0..8
    {5, 0}, {5, 0},                                                         // 9, 10
    {0, 10}, {0, 10},                                                       // 11, 12
    {5, 0}, {5, 0},                                                         // 13, 14
    {0, 15}, {0, 15},                                                       // 15, 16
    {7, 0},                                                                 // 17
    {0, 25}, {0, 25}, {0, 25},                                              // 18..20
    {15, 0}, {15, 0}, {15, 0},                                              // 21..23
    {17, 0},                                                                // 24
    {18, 0},                                                                // 25
    {19, 0},                                                                // 26
    {23, 50}, {23, 50},                                                     // 27, 28
    {30, 75}, {30, 75},                                                     // 29, 30
}};

/// Chibi picture set of dresses 0..30.
inline constexpr std::array<int, kDresses> kDressPictureSet{
    0, 3, 4, 5, 2, 12, 19, 23, 25, 10, // dress 0..9
    8, 7, 6, 9, 13, 24, 22, 17, 30, 16, // dress 10..19
    14, 27, 29, 18, 26, 21, 28, 20, 1, 11, // dress 20..29
    15,                                  // dress 30
};

/// Pet bonus in percent at level 1: rows region block 1..10, columns k = 1..10.
inline constexpr std::array<std::array<int, 10>, kBlocks> kPetBase{{
    // k1   k2    k3    k4    k5    k6    k7    k8    k9   k10
    {  10,   10,   30,   30,   50,   50,   90,   90,  150,  250}, // 1
    {  15,   15,   45,   45,   75,   75,  135,  135,  225,  375}, // 2
    {  23,   23,   68,   68,  113,  113,  203,  203,  338,  563}, // 3
    {  34,   34,  101,  101,  169,  169,  304,  304,  506,  844}, // 4
    {  51,   51,  152,  152,  253,  253,  456,  456,  759, 1266}, // 5
    {  76,   76,  228,  228,  380,  380,  683,  683, 1139, 1898}, // 6
    { 114,  114,  342,  342,  570,  570, 1025, 1025, 1709, 2848}, // 7
    { 171,  171,  513,  513,  854,  854, 1538, 1538, 2563, 4271}, // 8
    { 256,  256,  769,  769, 1281, 1281, 2307, 2307, 3844, 6407}, // 9
    { 384,  384, 1153, 1153, 1922, 1922, 3460, 3460, 5767, 9611}, // 10
}};

/// Coins for a won level, by region 1..9 (the same for all ten levels).
inline constexpr std::array<int, kRegions> kLevelCoin{330, 340, 351, 365, 373, 385, 397, 410, 425};

/// Weights of k = 1..8 in the choice of a level's monster (total 440).
inline constexpr std::array<int, 8> kMonsterWeight{90, 90, 70, 70, 50, 50, 10, 10};
/// With the rare chance, a draw modulo 100 below the first value gives k = 10, else below
/// the second k = 9.
inline constexpr int kRareK10Below = 3;
inline constexpr int kRareK9Below = 7;

/// One row of the pet bonus table: percent at level 0..5.
using PetRow = std::array<int, kPetLevels + 1>;

/// The pet bonus table, rows pet id 0..100 (row 0 all zero): level 0 is 0, level 1 the base
/// table; for k = 1..6 each further level is ceil(previous x 1.5) in single precision, for
/// k = 7..10 every level equals level 1.
std::vector<PetRow> buildPetMultiplierTable();

/// Writes the table to the log, one line a pet id: "%03d => %04d  %04d  %04d  %04d  %04d"
/// (id, then levels 1..5).
void logPetMultiplierTable(const std::vector<PetRow>& table);

} // namespace BalancingTables
