// The five coin packs sold for Vorrel Pay points: one table shared by the coin store, the
// portal's products and the game server's credit, so that what is shown, paid and credited
// is always the same pack.
#pragma once

#include <array>

namespace coinpacks {

struct CoinPack {
    int number;              ///< 1..5, also the store button's tag and the request's "buy_item"
    int thousands;           ///< coins credited, in thousands (shown as "90K")
    int pricePoints;         ///< Vorrel Pay points
    const char* productNo;   ///< the portal's product number
    const char* description; ///< the portal's product description
};

inline constexpr std::array<CoinPack, 5> kPacks{{
    {1, 90, 2, "chibiitem1", "90k coin"},
    {2, 180, 4, "chibiitem2", "180k coin"},
    {3, 450, 10, "chibiitem3", "450k coin"},
    {4, 990, 20, "chibiitem4", "990k coin"},
    {5, 1980, 40, "chibiitem5", "1980k coin"},
}};

/// The pack of that number, or nullptr outside 1..5.
inline constexpr const CoinPack* find(long long number) {
    return number >= 1 && number <= static_cast<long long>(kPacks.size()) ? &kPacks[static_cast<size_t>(number - 1)]
                                                                        : nullptr;
}

/// The coins a pack credits.
inline constexpr int coins(const CoinPack& pack) { return pack.thousands * 1000; }

} // namespace coinpacks
