/*
 * Sorts a monster id into a rarity by its last digit and looks up the two pictures for it. The
 * picture table is indexed by the enum's value, so its rows must keep the order of Kind.
 */
#include "progression/MonsterRarity.h"

namespace {

struct Pictures {
    const char* effect;
    const char* bubbles;
};
// By Kind, None first.
constexpr Pictures kPictures[] = {
    {nullptr, nullptr},
    {"UI/effects/effects_uncommon.png", "UI/effects/effects_uncommon_bubbles.png"},
    {"UI/effects/effects_rare.png", "UI/effects/effects_rare_bubbles.png"},
    {"UI/effects/effects_superrare.png", "UI/effects/effects_superrare_bubbles.png"},
};

} // namespace

MonsterRarity::Kind MonsterRarity::of(int monsterId) {
    // Without this check, 0 and -10 would leave remainder 0 and count as super rare. Valid ids go
    // by remainder: 17 gives 7, 20 gives 0.
    if (monsterId < 1) return Kind::None;
    switch (monsterId % 10) {
    case 7:
    case 8: return Kind::Uncommon;
    case 9: return Kind::Rare;
    case 0: return Kind::SuperRare;
    default: return Kind::None;
    }
}

const char* MonsterRarity::effectPicture(Kind kind) { return kPictures[static_cast<int>(kind)].effect; }
const char* MonsterRarity::bubblesPicture(Kind kind) { return kPictures[static_cast<int>(kind)].bubbles; }
