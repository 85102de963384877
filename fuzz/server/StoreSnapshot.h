// The rows a request may change, as one text to compare before and after it, and the ranges
// every stored value must stay in (coins, levels, chibis, pets, dresses, scores, matches).
#pragma once

#include <string>

#include "server/store/SqlConnection.h"

namespace StoreSnapshot {

/// Every row of the player tables (players, chibis, pets, owned dresses, scores, matches)
/// and of the nonces and receipts, in key order.
std::string take(SqlConnection& db);
/// The first rule some stored row breaks, described; empty when every row is in range.
std::string rangeFault(SqlConnection& db);

/// The tables take() covers.
inline constexpr const char* kTables[] = {"players", "chibis", "pets", "owned_dresses",
                                          "scores",  "matches", "nonces", "receipts"};

} // namespace StoreSnapshot
