// An attack report packed into the node tag of the light that carries it from the board to
// the heroine: count + 2000 when red, else + 1000 when purple, plus 300 for happy time with
// score boost, 200 for happy time alone, 100 for score boost alone.
#pragma once

struct AttackReport {
    int count = 0;
    bool happyTime = false;
    bool scoreBoost = false;
    bool red = false;
    bool purple = false;
    bool operator==(const AttackReport&) const = default;
};

namespace AttackTag {
/// Counts of 100 and more would read as flags: the count is kept below that.
constexpr int kMaxCount = 99;
int encode(const AttackReport& report);
AttackReport decode(int tag);
} // namespace AttackTag
