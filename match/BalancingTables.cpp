/*
 * Checks the fixed tables while compiling and expands the level 1 pet percentages into rows for
 * all levels, which can then be logged.
 */
#include "match/BalancingTables.h"

#include "base/Log.h"

#include <cmath>

namespace BalancingTables {

namespace {

constexpr int sum(const std::array<int, 8>& values) {
    int total = 0;
    for (int v : values) total += v;
    return total;
}

/// Every picture set 0..30 is used by exactly one dress.
constexpr bool isPermutation(const std::array<int, kDresses>& sets) {
    // With exactly kDresses entries, all in range and none repeated, no picture set can be left
    // out.
    std::array<bool, kDresses> seen{};
    for (int s : sets) {
        if (s < 0 || s >= kDresses || seen[s]) return false;
        seen[s] = true;
    }
    return true;
}

static_assert(sum(kMonsterWeight) == 440);
static_assert(isPermutation(kDressPictureSet));
static_assert(fixedHp(17) == 23500 && fixedHp(18) == 23500 && fixedHp(16) == 0 && fixedHp(100) == 500000);

constexpr float kPetLevelFactor = 1.5f;

} // namespace

std::vector<PetRow> buildPetMultiplierTable() {
    std::vector<PetRow> table(kMaxId + 1, PetRow{});
    // Starts at 1 because id 0 would give k = 0 and so a column index of -1; row 0 keeps its
    // zeros.
    for (int id = 1; id <= kMaxId; ++id) {
        PetRow& row = table[id];
        row[1] = kPetBase[idBlock(id) - 1][idK(id) - 1];
        for (int level = 2; level <= kPetLevels; ++level) {
            // Rounding up feeds the next level: id 11 starts at 15 and goes 23, 35, 53, 80.
            row[level] = idK(id) < kFirstRareK
                ? static_cast<int>(std::ceil(static_cast<float>(row[level - 1]) * kPetLevelFactor))
                : row[1];
        }
    }
    return table;
}

void logPetMultiplierTable(const std::vector<PetRow>& table) {
    for (size_t id = 0; id < table.size(); ++id) {
        const PetRow& r = table[id];
        engine::log("%03d => %04d  %04d  %04d  %04d  %04d", static_cast<int>(id), r[1], r[2], r[3], r[4], r[5]);
    }
}

} // namespace BalancingTables
