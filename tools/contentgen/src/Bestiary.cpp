// The bestiary: one row per monster / pet id, ten per region (village, forest, dune, sea nook,
// island, mountains, winter falls, cavern, volcano, and a bonus set). Rows 7..10 of a region are
// its rare kinds; the drawing adds sparkles, a gem and a crown by rarity.
#include "Creatures.h"

namespace cg {

namespace {

using B = Body;
using T = Top;
using L = Tail;
using M = Mark;
using Y = EyeStyle;

// body, top, tail, mark, main, second, accent, eyes, wings
const Species kSpecies[100] = {
    // 1..10 village: slimes, chicks, bunnies and farmyard friends in fresh greens and pinks.
    {B::Blob, T::None, L::None, M::None, 0x7EDC6A, 0xD6F8B8, 0xFF8AB0, Y::Round, false},
    {B::Blob, T::Drip, L::None, M::None, 0xFF9AC4, 0xFFE0EE, 0xFFFFFF, Y::Dot, false},
    {B::Critter, T::Bunny, L::Puff, M::Belly, 0xFFF6EE, 0xFFD6E0, 0xFF9AB8, Y::Round, false},
    {B::Bird, T::Crest, L::Feathers, M::None, 0xFFE25A, 0xFFF4B0, 0xFF9A2A, Y::Dot, false},
    {B::Critter, T::Round, L::None, M::Belly, 0xF4B470, 0xFFF0D8, 0xFF8AA0, Y::Round, false},
    {B::Mushroom, T::None, L::None, M::Spots, 0xF0524C, 0xFFFFFF, 0xFFF0DA, Y::Round, false},
    {B::Critter, T::Pointy, L::Fox, M::Belly, 0xFF9A3C, 0xFFFFFF, 0xFFD2A0, Y::Big, false},
    {B::Blob, T::Drip, L::None, M::Glow, 0x5AB4FF, 0xC8ECFF, 0xFF6A9A, Y::Big, false},
    {B::Bird, T::Crest, L::Feathers, M::Belly, 0xFFFFFF, 0xFFF0E0, 0xF03A3A, Y::Round, true},
    {B::Blob, T::Drip, L::None, M::Glow, 0xFFCC3A, 0xFFF4A8, 0xFF6A4A, Y::Big, false},
    // 11..20 forest: leafy sprites, owls, stumps and mushrooms in greens and browns.
    {B::Blob, T::Sprout, L::None, M::None, 0x9ADC5A, 0xE0F8B0, 0x4AA83A, Y::Round, false},
    {B::Mushroom, T::None, L::None, M::Spots, 0xB0703A, 0xFFF0C8, 0xFFF4E0, Y::Sleepy, false},
    {B::Critter, T::Round, L::Curl, M::Belly, 0xC0783E, 0xFFE6C0, 0xFF9A7A, Y::Round, false},
    {B::Bird, T::Tufts, L::Feathers, M::Belly, 0xA8784E, 0xF4DEB8, 0xFFB03A, Y::Big, false},
    {B::Ghost, T::Sprout, L::Wisp, M::Glow, 0xB8F4B0, 0xF0FFE8, 0x5AC85A, Y::Dot, false},
    {B::Golem, T::Sprout, L::None, M::Cracks, 0xB07A4A, 0xE8C898, 0x5AB84A, Y::Round, false},
    {B::Critter, T::Antlers, L::Puff, M::Spots, 0xD8965A, 0xFFF0D8, 0xFFFFFF, Y::Big, false},
    {B::Bird, T::Crest, L::Feathers, M::Belly, 0x3ACBA8, 0xD8FFF0, 0xFFB03A, Y::Round, true},
    {B::Mushroom, T::None, L::None, M::Glow, 0xA86AE8, 0xF0E0FF, 0xF8F0FF, Y::Big, false},
    {B::Golem, T::Sprout, L::None, M::Patch, 0x6AB84A, 0xC8E8A0, 0xFF8AB0, Y::Round, false},
    // 21..30 dune: sand critters, cacti, scarabs and scorpions in sand, orange and teal.
    {B::Blob, T::None, L::None, M::Pebbles, 0xF0C880, 0xFFF0C8, 0xC89A5A, Y::Sleepy, false},
    {B::Cactus, T::None, L::None, M::None, 0x6CC45A, 0xB8EC9A, 0xFF7AB0, Y::Dot, false},
    {B::Bug, T::Antenna, L::None, M::Shell, 0x3AA8C8, 0xA8E8F4, 0xFFD24A, Y::Round, false},
    {B::Critter, T::BigEars, L::Fox, M::Belly, 0xF4CC8A, 0xFFF6E4, 0xFFA8A8, Y::Big, false},
    {B::Crab, T::None, L::Stinger, M::None, 0xF07A3A, 0xFFD0A0, 0xC84A1E, Y::Round, false},
    {B::Ghost, T::Flame, L::Wisp, M::Glow, 0xFFD870, 0xFFF6C8, 0xFF9A3A, Y::Dot, false},
    {B::Cactus, T::None, L::None, M::Spots, 0x4AB8A0, 0xA8E8D8, 0xFFD24A, Y::Big, false},
    {B::Dragon, T::Spikes, L::Lizard, M::Stripes, 0xE8A84A, 0xFFE8B0, 0xC87A2A, Y::Round, false},
    {B::Golem, T::None, L::None, M::Glow, 0xE0BE84, 0xFFF0C8, 0x3AB8E0, Y::Cyclops, false},
    {B::Crab, T::None, L::Stinger, M::Spots, 0xFFC43A, 0xFFF0A8, 0xE86A2A, Y::Big, false},
    // 31..40 sea nook: crabs, jellies, fish and seals in coral and sea blues.
    {B::Blob, T::None, L::None, M::Glow, 0x7AE0F0, 0xD8FAFF, 0xFFFFFF, Y::Round, false},
    {B::Crab, T::None, L::None, M::Spots, 0xF05A4A, 0xFFC8B8, 0xFFFFFF, Y::Round, false},
    {B::Jelly, T::None, L::None, M::Glow, 0xFFA8D0, 0xFFE6F2, 0xFF6AA8, Y::Dot, false},
    {B::Fish, T::Fins, L::None, M::Stripes, 0xFF8A2A, 0xFFFFFF, 0xFF6A1A, Y::Round, false},
    {B::Jelly, T::None, L::None, M::Spots, 0xA070E0, 0xE8D8FF, 0xFFB0E0, Y::Big, false},
    {B::Critter, T::None, L::None, M::Belly, 0xB8C4D4, 0xFFFFFF, 0x6A7A90, Y::Big, false},
    {B::Fish, T::Spikes, L::None, M::Spots, 0xFFD84A, 0xFFF6C0, 0xE8A020, Y::Big, false},
    {B::Crab, T::None, L::None, M::Shell, 0xFF7A9A, 0xFFE0C8, 0xE8B87A, Y::Round, false},
    {B::Jelly, T::None, L::None, M::Glow, 0x5AE8E0, 0xE0FFFF, 0x3AC8F8, Y::Big, false},
    {B::Fish, T::Fins, L::None, M::Belly, 0x4A8AE8, 0xE0F0FF, 0x2A5AB8, Y::Round, false},
    // 41..50 island: parrots, frogs, turtles, tiki and iguanas in tropical colours.
    {B::Blob, T::Sprout, L::None, M::None, 0xB88A5A, 0xF4E0C0, 0x5AC84A, Y::Round, false},
    {B::Bird, T::Crest, L::Feathers, M::Belly, 0xF03A4A, 0xFFE060, 0x3A8AF0, Y::Round, true},
    {B::Critter, T::Round, L::Curl, M::Patch, 0xA86A3A, 0xF4D8B0, 0xFF9A8A, Y::Round, false},
    {B::Turtle, T::None, L::None, M::Shell, 0x6AC85A, 0xC8A060, 0x8AD86A, Y::Round, false},
    {B::Critter, T::None, L::None, M::Belly, 0x7ADC4A, 0xE8FFB8, 0xFF8AA0, Y::Big, false},
    {B::Golem, T::Crest, L::None, M::Stripes, 0xC88A4A, 0xF4C870, 0x3AB8A0, Y::Cyclops, false},
    {B::Bird, T::Crest, L::Feathers, M::Belly, 0xFF8AB8, 0xFFE0EE, 0xFF5A3A, Y::Big, true},
    {B::Dragon, T::Spikes, L::Lizard, M::Stripes, 0x3AC8A0, 0xC8F4E0, 0x1E8A6A, Y::Round, false},
    {B::Cactus, T::Sprout, L::None, M::Spots, 0xFFC83A, 0xFFF0A0, 0x4AB83A, Y::Big, false},
    {B::Turtle, T::None, L::None, M::Shell, 0x3AA8E8, 0xFFD24A, 0x6AD8FF, Y::Big, false},
    // 51..60 mountains: pebbles, goats, eagles and golems in stone greys and sky blues.
    {B::Golem, T::None, L::None, M::Cracks, 0xA8A8B8, 0xD8D8E4, 0x6A6A80, Y::Dot, false},
    {B::Critter, T::Horns, L::Puff, M::Belly, 0xF4F0EA, 0xFFFFFF, 0xC8A070, Y::Sleepy, false},
    {B::Bird, T::Tufts, L::Feathers, M::Belly, 0x9A6A4A, 0xF4E0C8, 0xFFC83A, Y::Round, true},
    {B::Blob, T::None, L::None, M::Pebbles, 0x9A9490, 0xD8D0C8, 0x6A645E, Y::Round, false},
    {B::Critter, T::Round, L::Puff, M::Belly, 0xD8A870, 0xFFF0D8, 0x8A5A3A, Y::Round, false},
    {B::Golem, T::Sprout, L::None, M::Patch, 0x8A94A8, 0xB8C8A0, 0x5AAA4A, Y::Round, false},
    {B::Critter, T::Pointy, L::Fox, M::Spots, 0xE8E4F0, 0xFFFFFF, 0x7A7A90, Y::Big, false},
    {B::Bird, T::Crest, L::Feathers, M::Belly, 0x7A5238, 0xFFFFFF, 0xFFC83A, Y::Big, true},
    {B::Dragon, T::Horns, L::Lizard, M::Belly, 0x6A7A9A, 0xD8E0F0, 0xFFD24A, Y::Big, true},
    {B::Golem, T::Spikes, L::None, M::Glow, 0x8A7ACE, 0xE0D0FF, 0xC8A8FF, Y::Big, false},
    // 61..70 winter falls: snow slimes, snowmen, penguins and ice sprites with scarves.
    {B::Blob, T::None, L::None, M::Scarf, 0xF6FAFF, 0xFFFFFF, 0xFF5A6A, Y::Round, false},
    {B::Snowman, T::None, L::None, M::Scarf, 0xFFFFFF, 0xE8F2FF, 0x3A8AE8, Y::Dot, false},
    {B::Bird, T::None, L::None, M::Belly, 0x3A4A6A, 0xFFFFFF, 0xFFB03A, Y::Round, false},
    {B::Critter, T::Round, L::None, M::Scarf, 0xFFFFFF, 0xF0F4FF, 0x5ABCF0, Y::Round, false},
    {B::Ghost, T::Spikes, L::Wisp, M::Glow, 0xA8E8FF, 0xF0FCFF, 0x5AC8F8, Y::Dot, false},
    {B::Critter, T::Pointy, L::Fox, M::Scarf, 0xF4F8FF, 0xFFFFFF, 0xE84A6A, Y::Big, false},
    {B::Golem, T::Spikes, L::None, M::Glow, 0x8AD0F8, 0xE0F6FF, 0xFFFFFF, Y::Round, false},
    {B::Critter, T::Horns, L::None, M::Patch, 0xE8F0FF, 0x8AB8E8, 0x5A7AC8, Y::Big, false},
    {B::Bird, T::Tufts, L::Feathers, M::Spots, 0xFFFFFF, 0xE8F0FF, 0xFFC83A, Y::Big, true},
    {B::Dragon, T::Spikes, L::Lizard, M::Belly, 0x7AC8F8, 0xE8F8FF, 0x3A8AE0, Y::Big, true},
    // 71..80 cavern: glow slimes, bats, ghosts, moles and crystal golems in purples and teals.
    {B::Blob, T::Antenna, L::None, M::Glow, 0x4ADCC8, 0xC8FFF4, 0xFFF06A, Y::Round, false},
    {B::Critter, T::Pointy, L::None, M::Belly, 0x8A5AC8, 0xD8C0F8, 0xFF8AC8, Y::Round, true},
    {B::Ghost, T::None, L::Wisp, M::None, 0xE6DCFF, 0xFFFFFF, 0xA88AE8, Y::Big, false},
    {B::Critter, T::None, L::None, M::Patch, 0x7A5A48, 0xC8A890, 0xFF8AA8, Y::Dot, false},
    {B::Mushroom, T::None, L::None, M::Glow, 0x3AA8F0, 0xD0F0FF, 0xE0F8FF, Y::Round, false},
    {B::Golem, T::Spikes, L::None, M::Glow, 0x6A4AB8, 0xC8A8FF, 0x8AF0FF, Y::Cyclops, false},
    {B::Bug, T::Antenna, L::None, M::Glow, 0x5AE0C8, 0xD8FFF4, 0xFF8AE0, Y::Big, false},
    {B::Ghost, T::Flame, L::Wisp, M::Glow, 0xFFF0A0, 0xFFFFE8, 0xFFA83A, Y::Big, false},
    {B::Jelly, T::Antenna, L::None, M::Glow, 0xC88AF8, 0xF4E8FF, 0x8AF0FF, Y::Big, false},
    {B::Critter, T::Pointy, L::None, M::Glow, 0x5A3A9A, 0xB89AF0, 0x8AF0FF, Y::Big, true},
    // 81..90 volcano: lava slimes, fire wisps, salamanders and magma golems in reds and charcoal.
    {B::Blob, T::Flame, L::None, M::Glow, 0xFF6A3A, 0xFFD070, 0xFFE05A, Y::Round, false},
    {B::Ghost, T::Flame, L::Wisp, M::Glow, 0xFF9A3A, 0xFFE890, 0xFF4A2A, Y::Dot, false},
    {B::Dragon, T::Spikes, L::Lizard, M::Spots, 0xF04A3A, 0xFFC890, 0xFFD24A, Y::Round, false},
    {B::Golem, T::None, L::None, M::Cracks, 0x5A4A52, 0x8A7A80, 0xFF8A2A, Y::Round, false},
    {B::Bird, T::Flame, L::Feathers, M::Belly, 0xFF7A2A, 0xFFE070, 0xFFD24A, Y::Round, true},
    {B::Critter, T::Horns, L::Curl, M::Belly, 0xE83A4A, 0xFFB0A0, 0x3A2A30, Y::Big, true},
    {B::Crab, T::None, L::None, M::Cracks, 0x6A4A4A, 0x9A7A7A, 0xFF7A2A, Y::Round, false},
    {B::Ghost, T::Flame, L::Wisp, M::Glow, 0xFF5A4A, 0xFFD080, 0xFFE05A, Y::Big, false},
    {B::Golem, T::Spikes, L::None, M::Glow, 0x3A3048, 0x6A5A80, 0xFF5A8A, Y::Cyclops, false},
    {B::Dragon, T::Horns, L::Lizard, M::Belly, 0xE8342A, 0xFFD070, 0xFFD24A, Y::Big, true},
    // 91..100 bonus: candy slimes, cloud sheep, rainbow birds and star kings in pastels.
    {B::Blob, T::Drip, L::None, M::Spots, 0xFFB8DA, 0xFFFFFF, 0x9AE8FF, Y::Round, false},
    {B::Blob, T::Spikes, L::None, M::Glow, 0xFFE46A, 0xFFFAD0, 0xFF9AC0, Y::Dot, false},
    {B::Critter, T::Round, L::Puff, M::Patch, 0xFFFFFF, 0xFFE6F4, 0xB8A0E8, Y::Sleepy, false},
    {B::Bird, T::Crest, L::Feathers, M::Stripes, 0x8AC8FF, 0xFFF0A0, 0xFF8AC0, Y::Round, true},
    {B::Jelly, T::None, L::None, M::Spots, 0xC8B0FF, 0xFFE0F4, 0x9AF0E0, Y::Round, false},
    {B::Critter, T::Unihorn, L::Puff, M::Patch, 0xFFFFFF, 0xFFC8E8, 0xC8A8FF, Y::Big, false},
    {B::Mushroom, T::None, L::None, M::Stripes, 0xFF8AC8, 0xFFFFFF, 0xFFF0F8, Y::Big, false},
    {B::Ghost, T::Horns, L::Wisp, M::Glow, 0x8A9AF8, 0xE0E4FF, 0xFFF06A, Y::Big, false},
    {B::Dragon, T::Unihorn, L::Lizard, M::Stripes, 0xFFB0E0, 0xFFFFFF, 0x9AD8FF, Y::Big, true},
    {B::Blob, T::Spikes, L::None, M::Glow, 0xA88AFF, 0xF0E8FF, 0xFFE46A, Y::Big, false},
};

} // namespace

// The row's position is its id: id 1 is index 0 and id 100 is index 99, so inserting or moving a
// row gives other creatures new ids. The remainder wraps ids outside the table, so 101 gives the
// first row again and 0 the last. Adding 100 first keeps the index from going negative for ids
// down to -99; lower ones must not be passed, since C++ remainders keep the sign and -100 would
// give index -1. The reference points into the constant table, so callers may keep it and have
// nothing to free.
const Species& species(int id) { return kSpecies[(id - 1 + 100) % 100]; }

// Rarity comes from the position within a group of ten, not from a field in the table, so swapping
// two rows of a region can also change how rare those creatures are. Positions 1 to 6 give 0, 7
// and 8 give 1, 9 gives 2 and 10 gives 3. Ids are expected to start at 1. Ids above 100 agree with
// the wrapping in species, because 100 is a multiple of ten: 107 and 7 both give 1.
int rarity(int id) {
    // Taking 1 off before the remainder and adding it back gives 1..10 instead of 0..9, so the
    // last row of a group counts as 10 and not as 0 of the next one. Id 17 gives 16 % 10 + 1 = 7,
    // id 20 gives 19 % 10 + 1 = 10, and id 21 starts again at 1. Id 0 gives k = 0 and so the
    // common rank.
    const int k = (id - 1) % 10 + 1;
    // The tests run from the top rank down and the first match wins, so the test for 7 and above
    // just picks out 7 and 8. Put first, it would take 9 and 10 as well. For example, id 38 has k
    // = 8 and gives 1, id 39 gives 2, id 40 gives 3 and id 36 falls through to 0.
    return k == 10 ? 3 : k == 9 ? 2 : k >= 7 ? 1 : 0;
}

} // namespace cg
