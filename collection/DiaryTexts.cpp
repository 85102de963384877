/*
 * Holds fixed English texts in constant arrays and hands out one at a time by id. Ids count from 1
 * and the arrays from 0, so each lookup checks the range first and then subtracts one; an id
 * outside it yields nullptr. Nothing but position ties a text to its id, so inserting, removing or
 * moving an entry changes what the ids after it say. The arrays are never changed at run time, so
 * no set-up call is needed and the lookups may be called in any order.
 */
#include "collection/DiaryTexts.h"

namespace {

// Place `id` sits at index id - 1: id 4 reads entry 3, "NEPTUNE'S NOOK". The names of places 8 and
// 9 contain a line break, so whatever shows a name must have room for two lines. The fixed size
// turns a tenth name into a compile error, but a shortage goes unreported and leaves nullptr at
// the end. A lost comma has that effect too, because adjacent literals join: without the one after
// "DREARY DUNE", place 3 would show two names, places 4 to 8 would each show the next place's
// name, and place 9 would have none.
const char* const kPlaceNames[DiaryTexts::kPlaces] = {
    "CHIBI VILLAGE", "VELVET FOREST",  "DREARY DUNE", "NEPTUNE'S NOOK",      "VERY LOST ISLANDS",
    "MISTY MOUNTAINS", "WINTER FALLS", "CAVERN OF\nEPIC DOOM", "BIG DADDY\nVOLCANO",
};

// Runs in the same order as kPlaceNames, and the two must be changed together: id 7 reads "WINTER
// FALLS" there and the frozen valley here. The pet texts below follow this order too, ten to a
// place, so moving a place means moving its block of pets as well; place 7 goes with pets 61..70.
// Unlike two of the names, these texts hold no line breaks, so wrapping them to the width of the
// page is left to the code that draws them.
const char* const kPlaceDescriptions[DiaryTexts::kPlaces] = {
    "The cosy home of the chibis, with candy-coloured cottages, gumdrop gardens and a rooster who crows at noon. Every adventure starts here, and every brave chibi comes back for tea.",
    "An old forest of velvet moss and whispering willows. Sleepy mushrooms glow at dusk, squirrels hoard acorns in every hollow and the oldest oak still remembers the first chibi.",
    "Rolling golden dunes under a sun that never takes a day off. Cactus friends, sneaky scorpions and shimmering mirages guard the oasis and the sandstone idols that hide its secrets.",
    "A sparkling cove where the tide brings bubbles, shells and the odd grumpy crab. Jellies drift in the lagoon, seals nap on the rocks and a captain fish rules the reef below.",
    "A chain of tiny tropical islands that nobody can find twice. Coconut palms, chattering macaws and singing tiki totems greet the few chibis lucky enough to wash ashore.",
    "Craggy peaks wrapped in mist, where goats hop from cliff to cliff and boulders grumble in their sleep. Climb high enough and the air sparkles with amethyst and eagle feathers.",
    "A frozen valley of icy waterfalls and soft snowdrifts. Penguins slide, snowmen gossip and the aurora paints the night sky while a frosty dragon dozes on the highest ledge.",
    "Deep under the ground lies a maze of glittering crystal caves. Lanterns bob in the dark, bats whisper echoes and the glowcaps light the way for chibis brave enough to enter.",
    "The great volcano at the end of the world, rumbling and bubbling with magma. Imps dance on the embers, phoenix chicks hatch in the ash and the mightiest dragon of all waits at the top.",
};

// Nine regions of ten pets, which agrees with the last slot of the pets tab: DiaryGrid::petId(9,
// 10) is 80 + 10 = 90. The value both sizes the array and bounds petDescription, so raising it
// without adding texts compiles and makes the new ids return nullptr. DiaryGrid::kLastPet is
// larger, 100, so an owned mark can exist for ids 91..100 that have no text here. To find an
// entry's region from its id, take (id - 1) / 10 + 1: pet 47 gives 46 / 10 + 1 = 5, the islands,
// and 46 % 10 + 1 = 7, the seventh text of that block, the lovebirds.
constexpr int kPets = 90;

// Ten pets a region, in id order, as match/PetNames.cpp names them.
const char* const kPetDescriptions[kPets] = {
    // 1..10 village
    "A squishy gumdrop that sprouted in the village gardens. It wobbles when it laughs and leaves a faint smell of strawberries wherever it bounces.",
    "A drop of pudding that never quite set. It jiggles along behind its chibi and gets very shy when someone mentions dessert.",
    "A fluffy bunny spun from cotton candy clouds. Its ears twitch at the smallest sound, and it can hop over a fence in a single bounce.",
    "A round little chick as bright as a button. It peeps the alarm at the first sign of danger and then hides behind its chibi's shoes.",
    "A honey-loving hamster with bulging cheeks. It stores snacks for the whole team and always shares the sweetest ones first.",
    "A mushroom dressed in polka dots from cap to stalk. It bounces on its springy cap and puffs out sparkly spores when it is happy.",
    "A clever fox with a tail the colour of orange marmalade. It loves riddles, breakfast toast and sneaking up on sleepy monsters.",
    "A dewdrop that fell from a bluebell at dawn. It chimes softly when it rolls and can cool down any hothead in the village.",
    "A proud rooster who crows at noon because mornings are far too early. He struts ahead of his chibi like a tiny knight.",
    "The king of all honeydrops, golden, sticky and very regal. His crown is made of crystallised sugar, and he knows every secret of the village.",
    // 11..20 forest
    "A young slime with a leafy sprout on its head. It soaks up the sun all day and grows a new leaf every time its chibi wins.",
    "A drowsy mushroom that naps through most battles. When it finally wakes up, its yawn sends monsters right off to sleep.",
    "A busy squirrel who hides acorns all over the forest and forgets where. It makes up for it by being the fastest climber around.",
    "A round-eyed owlet that stays up all night reading. It hoots good advice and swivels its head to keep watch in every direction.",
    "A wisp that dances between the willow branches at dusk. Follow its soft green glow and you will never get lost in the forest.",
    "An old stump covered in cosy moss. It moves very slowly, but nothing in the forest can knock it over when it digs in its roots.",
    "A shy fawn with ferns growing from its spots. It leaps gracefully through the undergrowth and nuzzles its chibi for luck.",
    "A kingfisher with feathers as fresh as mint. It dives like a streak of light and never misses a fish, or a monster.",
    "A mushroom that shines silver under the moon. Its light heals tired chibis and keeps the scary shadows of the forest away.",
    "The eldest oakling, wise and deep-rooted. It has watched over the velvet forest for a thousand springs and still has room for one more friend.",
    // 21..30 dune
    "A soft dumpling made of warm desert sand. It rolls down the dunes for fun and leaves tiny sandcastles wherever it stops.",
    "A cactus who loves hugs, although most friends prefer high fives. Its pink flower blooms every time it makes someone smile.",
    "A scarab with a shell of polished turquoise. It rolls lucky charms across the sand and shines like a gem at sunset.",
    "A fennec fox with huge ears and a taste for spicy snacks. It hears monsters coming from three dunes away.",
    "A scorpion with a tangerine shell and a zesty attitude. Its tail pinches hard, but it only ever uses it to open oranges.",
    "A wisp born of a mirage. Now you see it, now you do not, and neither does the monster it is about to surprise.",
    "A prickly pal that guards the oasis pools. It looks grumpy, but it saves the coolest shade for tired travellers.",
    "A sunny gecko who basks on hot rocks all day. It can climb straight up a wall and always lands on its feet.",
    "An ancient idol carved from sandstone that woke up one sunny morning. It speaks in riddles and moves in a slow, stately shuffle.",
    "The sultan of all scorpions, wearing a jewelled turban. He rules the dreary dunes from a palace of golden sand.",
    // 31..40 sea nook
    "A wobbly blob that is mostly bubbles. It floats when it giggles and pops little bubbles at monsters that come too close.",
    "A crab who snips first and says sorry later. Its claws are small, but its courage is the biggest on the whole beach.",
    "A jellyfish as pink and sweet as bubblegum. It drifts along in the current and blows bubbles that smell of candy.",
    "A clownfish who tells the best jokes in the reef. It darts in and out of the coral faster than any monster can blink.",
    "A jelly the colour of ripe grapes. It wiggles in time to the waves and its gentle glow lights up the deepest tide pools.",
    "A playful seal who loves to balance shells on its nose. It barks happily at the waves and naps on the warmest rocks.",
    "A pufferfish as sour as a lemon when annoyed. It puffs up into a spiky ball, then deflates with a very rude raspberry.",
    "A hermit crab that collects the prettiest seashells and changes homes every week. Its current shell is its favourite, again.",
    "A jellyfish from the calm lagoon, trailing long glowing ribbons. Its soft sting makes monsters too ticklish to fight.",
    "The captain of the bluefin fleet, with a smart hat and a booming voice. He steers the whole reef through every storm.",
    // 41..50 island
    "A sprout that popped out of a fallen coconut. It loves sunshine, sea spray and being carried around on its chibi's head.",
    "A macaw as bright as a mango. It chatters all day, copies every word it hears and points the way to hidden islands.",
    "A cheeky monkey who swaps bananas for shiny things. It swings from palm to palm and never stops grinning.",
    "A gentle turtle that grazes on seagrass meadows. It swims slowly, but it always arrives exactly where it means to go.",
    "A frog in a grass skirt who dances the hula on lily pads. Its wiggly dance puts every monster into a happy trance.",
    "A carved tiki totem with three faces and three moods. Nobody knows which face will wake up first in the morning.",
    "A pair of lovebirds that never leave each other's side. They coo sweetly and fill the air with the scent of guava.",
    "An iguana who lounges under the palm trees. It changes its colour to match its mood, and it is usually very relaxed.",
    "A prince with a crown of pineapple leaves. He is sweet on the inside, prickly on the outside and loves a royal feast.",
    "The chief of the sea turtles, old and wise. He carries a tiny island on his shell and knows every current of the sea.",
    // 51..60 mountains
    "A little rock that rolled down from the peaks. It is a bit craggy, quite grumpy and secretly very soft-hearted.",
    "A goat kid that hops from cliff to cliff without fear. It bleats a cheerful tune and head-butts monsters out of the way.",
    "An owl that perches on the highest clifftops. It can spot a monster from miles away and swoops down without a sound.",
    "A slime full of tiny pebbles that rattle when it moves. It is tough as gravel and twice as stubborn.",
    "A marmot who whistles a warning at every shadow. It digs cosy burrows and shares them with any chibi caught in the snow.",
    "A boulder covered in colourful lichen. It sleeps for centuries at a time, and its snore can start a small landslide.",
    "A wolf pup with a coat of shining silver. It howls at the moon with all its heart and is loyal to its chibi forever.",
    "An eagle that soars above the summit. Its sharp eyes and golden wings carry messages between the mountains and the sky.",
    "A wyvern with scales as hard as granite. It guards the mountain passes and only lets brave, polite chibis through.",
    "A titan of purple amethyst, older than the mountains. Its crystals hum softly and fill its friends with calm courage.",
    // 61..70 winter falls
    "A slime that is mostly snow and a little bit of giggles. It leaves a trail of frost and melts into a puddle when flattered.",
    "A snowman who complains about the cold all day. He wears a scarf, a carrot nose and the grumpiest smile in the valley.",
    "A penguin who would rather slide than walk. It toboggans on its belly across the ice and waddles proudly back up.",
    "A polar cub in fuzzy mittens. It loves snowball fights, warm milk and long naps curled up on its chibi's lap.",
    "A spirit made of swirling snowflakes. It dances in every flurry and paints frosty patterns on the windows at night.",
    "A frosty fox with a tail like a candy cane. It smells of peppermint and leaves a minty chill wherever it runs.",
    "A golem built from icicles that chime like bells. It is very strong, very cold and very careful not to hug too hard.",
    "A big furry yeti who is much gentler than he looks. He brews the best cocoa in the valley and shares it with everyone.",
    "A snowy owl with feathers that shimmer like the aurora. It brings sweet dreams on the longest winter nights.",
    "A dragon of ice and frost who sleeps beside the falls. When it wakes, its breath freezes the waterfalls in mid-air.",
    // 71..80 cavern
    "A slime that glimmers like a handful of jewels. It lights up the dark tunnels and sparkles brighter when it is excited.",
    "A tiny bat with wings like crystal. It sees with echoes and jingles softly as it flutters through the caves.",
    "A phantom that repeats the last thing you said. It is harmless, a little lonely and loves a good game of hide and seek.",
    "A mole with big paws and tiny spectacles. It digs tunnels faster than anyone and always knows the way back out.",
    "A glowing mushroom with a sapphire cap. Its blue light soothes tired chibis and shows the safe path through the dark.",
    "A golem with a geode for a heart. Crack it open and you will find the sparkliest crystals in the whole cavern.",
    "A beetle with a lantern on its tail. It lights the way for lost travellers and never runs out of glow.",
    "A little ghost who carries a flickering candle. It is terrified of the dark, which is awkward for a ghost.",
    "A jellyfish that somehow lives in a cave pool. Its opal body shimmers with every colour of the rainbow.",
    "The count of all bats, in a velvet cape and a top hat. He keeps very late hours and insists on perfect manners.",
    // 81..90 volcano
    "A slime of warm, bubbling magma. It is hot-headed but friendly, and it makes the best toasted marshmallows.",
    "A wisp of glowing cinder that drifts up from the volcano. It crackles merrily and warms cold paws on chilly nights.",
    "A salamander covered in fiery spots. It loves a hot bath in the lava pools and never gets burned.",
    "A little nugget of charcoal with a glowing grin. It is small, a bit dusty and keeps the campfire going all night.",
    "A fluffy phoenix chick that hatched from an ember. It chirps sparks and will one day become a blazing firebird.",
    "A mischievous imp who plays with sparks. It giggles at every explosion and loves to set off fireworks.",
    "A crab with a shell of black basalt rock. It walks sideways along the lava rivers and snaps at anything too hot.",
    "A sprite of pure flame that dances in the volcano's heart. It burns bright, laughs loud and never sits still.",
    "A guardian of gleaming obsidian who watches over the volcano's gates. Few monsters have ever slipped past its glassy stare.",
    "The mightiest dragon of all, napping on the volcano's peak. Its roar shakes the world, but its heart is warm as lava.",
};

} // namespace

namespace DiaryTexts {

// The range test runs before the subtraction, so id 0 or a negative id never becomes an index: 0
// gives nullptr, 1 reads entry 0, 9 reads entry 8 and 10 gives nullptr again. The pointer leads to
// a string literal, which lives as long as the program, so a caller may keep it but must neither
// free it nor write through it. Test the result before building a std::string from it, since doing
// that with a null pointer is undefined behaviour.
const char* placeName(int id) { return id >= 1 && id <= kPlaces ? kPlaceNames[id - 1] : nullptr; }

// Uses the same bounds as placeName, so an id that has a name also has a description, and one null
// test can serve for both. The player's level plays no part: at level 25 DiaryGrid::placeUnlocked
// opens places 1 to 25 / 10 + 1 = 3, yet id 9 still returns the volcano's text here. A caller that
// wants to keep a closed place's text hidden has to ask placeUnlocked itself.
const char* placeDescription(int id) { return id >= 1 && id <= kPlaces ? kPlaceDescriptions[id - 1] : nullptr; }

// Expects the pet's id over all regions, not its slot on the page. Slot 5 of page 3 must first go
// through DiaryGrid::petId, which gives 2 * 10 + 5 = 25 and so entry 24, the tangerine scorpion;
// passing the bare 5 would return the village hamster. The range test catches a page past the end,
// as petId(10, 1) is 91 and yields nullptr, but not a wrong slot: petId(1, 11) is 11, a valid
// forest pet. Whether the player owns the pet is not looked at, so that check stays with the
// caller.
const char* petDescription(int id) { return id >= 1 && id <= kPets ? kPetDescriptions[id - 1] : nullptr; }

} // namespace DiaryTexts
