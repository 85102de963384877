// The level map's decisions apart from the drawing: which level of the region the player has
// reached, what each of the ten pins shows, which of the region's ten monsters the player owns
// as pets, and whether the region's rare monsters may come up as its random monster.
#pragma once

#include <array>
#include <vector>

class LevelMapRules {
public:
    static constexpr int kRegions = 9;
    static constexpr int kPins = 10;      ///< levels (and monsters) of one region
    static constexpr int kMaxPetId = 100; ///< pet ids 1..100; anything else is not a pet
    /// The rare monsters (9 and 10 of the region) come up only with more than this many of the
    /// region's monsters owned.
    static constexpr int kRareChanceAbove = 7;

    enum class PinState {
        Locked,  ///< beyond the player's progress: not shown, cannot be tapped
        Current, ///< the level to play next
        Done,    ///< won already; can be played again
    };

    /// `playerLevel` is the overall number (1..90) of the next level to play; `petIds` the
    /// player's pet list as the server sent it (ids outside 1..100 are ignored).
    LevelMapRules(int regionId, int playerLevel, const std::vector<int>& petIds);

    static bool isRegion(int regionId) { return regionId >= 1 && regionId <= kRegions; }
    /// The player's level within the region: level + 10 - 10 * region (may be below 1 or
    /// above 10; kept within -100..100 whatever the input).
    static int localLevel(int playerLevel, int regionId);
    /// A pin's state value: local - pin (negative locked, 0 current, positive done).
    static int stateValue(int pin, int local) { return local - pin; }
    static PinState stateOf(int stateValue);
    /// Pet (and monster) id of monster k (1..10) of the region.
    static int monsterId(int regionId, int k) { return kPins * (regionId - 1) + k; }
    static bool rareChance(int owned) { return owned > kRareChanceAbove; }

    int region() const { return region_; }
    int local() const { return local_; }
    PinState pinState(int pin) const { return stateOf(stateValue(pin, local_)); }
    /// Whether the player owns pet `id`; false for any id outside 1..100.
    bool ownsPet(int id) const { return id >= 1 && id <= kMaxPetId && owned_[id]; }
    /// Whether monster k (1..10) of this region is owned.
    bool ownsMonster(int k) const { return ownsPet(monsterId(region_, k)); }
    /// How many of this region's ten monsters are owned.
    int ownedInRegion() const;
    bool rareChance() const { return rareChance(ownedInRegion()); }

private:
    int region_;
    int local_;
    std::array<bool, kMaxPetId + 1> owned_{}; ///< by pet id; index 0 is never set
};
