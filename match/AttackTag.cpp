/*
 * Packs an attack report into one integer and unpacks it by taking off the largest offset first.
 * Both directions share the constants below, whose ranges must not overlap.
 */
#include "match/AttackTag.h"

#include <algorithm>

namespace {
constexpr int kRed = 2000, kPurple = 1000;
constexpr int kHappyBoost = 300, kHappy = 200, kBoost = 100;
} // namespace

namespace AttackTag {

// Seven red beads with both bonuses give 7 + 2000 + 300 = 2307; decode takes off 2000, then 300,
// leaving 7.
int encode(const AttackReport& r) {
    int tag = std::clamp(r.count, 0, kMaxCount);
    if (r.red) tag += kRed;
    else if (r.purple) tag += kPurple;
    if (r.happyTime && r.scoreBoost) tag += kHappyBoost;
    else if (r.happyTime) tag += kHappy;
    else if (r.scoreBoost) tag += kBoost;
    return tag;
}

AttackReport decode(int tag) {
    AttackReport r;
    // Each threshold sits one above its offset; a reported chain has at least three beads.
    if (tag >= kRed + 1) { r.red = true; tag -= kRed; }
    else if (tag >= kPurple + 1) { r.purple = true; tag -= kPurple; }
    if (tag >= kHappyBoost + 1) { r.happyTime = r.scoreBoost = true; tag -= kHappyBoost; }
    else if (tag >= kHappy + 1) { r.happyTime = true; tag -= kHappy; }
    else if (tag >= kBoost + 1) { r.scoreBoost = true; tag -= kBoost; }
    r.count = tag;
    return r;
}

} // namespace AttackTag
