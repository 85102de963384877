/*
 * Keeps one constant row per mode and hands out pointers to it, so looks and exits are decided by
 * data, not by branches. A caller looks its mode up with find, starts on the row's background and
 * tab, and asks tabBackground for the picture when the tab changes. Rows are filled by position,
 * so a change to the field order of Mode must be repeated in each of them.
 */
#include "collection/DiaryModes.h"

namespace {

constexpr const char* kDiaryTitle = "UI/diary/diary_title.png";
constexpr const char* kDressingTitle = "UI/diary/dressing_title.png";
constexpr const char* kOutfitsBackground = "UI/diary/diary_outfits_bg.png";
constexpr const char* kPetsBackground = "UI/diary/diary_pets_bg.png";
constexpr const char* kPlacesBackground = "UI/diary/diary_places_bg.png";

using M = DiaryModes;

// visible: outfits, pets, shop, places.
const M::Mode kModes[] = {
    {DIARY_TYPE_DIARY, {true, true, false, true}, M::kOutfitsTab, 0, M::kOutfitsTab, false, kDiaryTitle,
     kOutfitsBackground, M::kOutfits, false, "diaries", "tutorialDiaryShow", false, M::Exit::Pop},
    {DIARY_TYPE_BOUTIQUE, {false, false, true, false}, M::kShopTab, 0, M::kShopTab, true, kDressingTitle,
     M::kShopBackground, M::kOutfits, true, "boutique", "tutorialBoutiqueShow", false, M::Exit::Pop},
    {DIARY_TYPE_CHOOSE_PET, {false, true, false, false}, M::kPetsTab, 515, M::kPetsTab, false, kDiaryTitle,
     kPetsBackground, M::kPets, false, nullptr, nullptr, true, M::Exit::Preparation},
    {DIARY_TYPE_SET_OUTFIT, {true, false, true, false}, M::kOutfitsTab, 405, M::kShopTab, true, kDressingTitle,
     kOutfitsBackground, M::kOutfits, false, "wardrobe", "tutorialWardrobeShow", false, M::Exit::NotifyChooserPop},
};

} // namespace

// Matches on the type field, not the row index, so rows may be reordered; callers must test for
// nullptr before reading the mode.
const DiaryModes::Mode* DiaryModes::find(int type) {
    for (const Mode& m : kModes)
        if (m.type == type) return &m;
    return nullptr;
}

const char* DiaryModes::tabBackground(Tab tab) {
    switch (tab) {
    case kOutfits: return kOutfitsBackground;
    case kPets: return kPetsBackground;
    case kPlaces: return kPlacesBackground;
    }
    return kOutfitsBackground;
}
