// The diary book's decisions: the modes' table, what each grid page holds (pets, dresses,
// places by level, slots and arrows), the outfit panel's button, bonus and purchase, and the
// pet countdown text.
#include <gtest/gtest.h>

#include "collection/DiaryGrid.h"
#include "collection/DiaryModes.h"
#include "collection/OutfitPanel.h"

namespace {

using Tab = DiaryModes::Tab;

// The rows are positional, so a value added to or removed from Case must change in all four rows.
// Button and Tab are separate enums: the boutique row marks kShopTab as the current button while
// its grid tab is kOutfits, because that mode shows the dresses through the shop view.
TEST(DiaryModes, EachModeOpensItsOwnWay) {
    struct Case {
        int type;
        bool outfits, pets, shop, places;
        DiaryModes::Button current;
        bool coins, shopView, countdowns;
        Tab tab;
        const char* background;
        // Null in the pet chooser row, where tutorialSet itself has to be null and not merely an
        // empty string.
        const char* tutorial;
        DiaryModes::Exit exit;
    } cases[] = {
        {DIARY_TYPE_DIARY, true, true, false, true, DiaryModes::kOutfitsTab, false, false, false, DiaryModes::kOutfits,
         "UI/diary/diary_outfits_bg.png", "diaries", DiaryModes::Exit::Pop},
        {DIARY_TYPE_BOUTIQUE, false, false, true, false, DiaryModes::kShopTab, true, true, false, DiaryModes::kOutfits,
         "UI/diary/dressing_shop_bg.png", "boutique", DiaryModes::Exit::Pop},
        {DIARY_TYPE_CHOOSE_PET, false, true, false, false, DiaryModes::kPetsTab, false, false, true, DiaryModes::kPets,
         "UI/diary/diary_pets_bg.png", nullptr, DiaryModes::Exit::Preparation},
        {DIARY_TYPE_SET_OUTFIT, true, false, true, false, DiaryModes::kOutfitsTab, true, false, false, DiaryModes::kOutfits,
         "UI/diary/diary_outfits_bg.png", "wardrobe", DiaryModes::Exit::NotifyChooserPop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const DiaryModes::Mode* m = DiaryModes::find(c.type);
        // An ASSERT, not an EXPECT, because the lines below dereference m and a null would crash
        // the whole test program.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->visible[DiaryModes::kOutfitsTab], c.outfits);
        EXPECT_EQ(m->visible[DiaryModes::kPetsTab], c.pets);
        EXPECT_EQ(m->visible[DiaryModes::kShopTab], c.shop);
        EXPECT_EQ(m->visible[DiaryModes::kPlacesTab], c.places);
        EXPECT_EQ(m->current, c.current);
        EXPECT_EQ(m->coinPanel, c.coins);
        EXPECT_EQ(m->shopView, c.shopView);
        EXPECT_EQ(m->countdowns, c.countdowns);
        EXPECT_EQ(m->tab, c.tab);
        EXPECT_STREQ(m->background, c.background);
        if (c.tutorial) EXPECT_STREQ(m->tutorialSet, c.tutorial);
        else EXPECT_EQ(m->tutorialSet, nullptr);
        EXPECT_EQ(m->exit, c.exit);
    }
    // Types on either side of the table give null, so a caller has to check the result before it
    // reads a field.
    EXPECT_EQ(DiaryModes::find(-1), nullptr);
    EXPECT_EQ(DiaryModes::find(4), nullptr);
}

// Place p opens at level 10 * (p - 1): level 45 opens places 1 to 5, since place 5 needs 40 and
// place 6 needs 50. The pairs 9/10, 19/20-style edges and 79/80 pin the boundary, and place 1
// stays open even at a negative level.
TEST(DiaryGrid, PlacesOpenWithTheLevel) {
    struct Case {
        int level;
        int open; ///< places 1..open are unlocked, the rest are not
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {45, 5}, {79, 8}, {80, 9}, {90, 9}, {200, 9}, {-5, 1}};
    for (const Case& c : cases)
        for (int place = 1; place <= 9; ++place)
            EXPECT_EQ(DiaryGrid::placeUnlocked(place, c.level), place <= c.open) << "level " << c.level << " place " << place;
    // An id outside 1..9 is locked whatever the level. Place 10 is tried at level 200, so that the
    // level cannot be what keeps it shut.
    EXPECT_FALSE(DiaryGrid::placeUnlocked(0, 90));
    EXPECT_FALSE(DiaryGrid::placeUnlocked(10, 200));
}

TEST(DiaryGrid, PagesSlotsAndArrows) {
    // The page count rounds up: 30 dresses at twelve a page need 3 pages, the last one half full.
    EXPECT_EQ(DiaryGrid::pageCount(DiaryModes::kOutfits), 3);
    EXPECT_EQ(DiaryGrid::pageCount(DiaryModes::kPets), 9);
    EXPECT_EQ(DiaryGrid::pageCount(DiaryModes::kPlaces), 1);
    // Pets page 9 holds pets 81..90.
    EXPECT_EQ(DiaryGrid::petId(9, 1), 81);
    EXPECT_EQ(DiaryGrid::petId(9, 10), 90);
    EXPECT_EQ(DiaryGrid::petId(1, 1), 1);
    // Dresses: twelve a page, page 3 ends with dress 30 in slot 6.
    EXPECT_EQ(DiaryGrid::dressId(1, 1), 1);
    // The id is (page - 1) * 12 + slot, here 12 + 12 = 24.
    EXPECT_EQ(DiaryGrid::dressId(2, 12), 24);
    EXPECT_EQ(DiaryGrid::dressId(3, 6), 30);
    // Slot 7 of page 3 would be dress 31, which does not exist. The result 0 means an empty slot,
    // so callers must not use it as a dress id.
    EXPECT_EQ(DiaryGrid::dressId(3, 7), 0);
    EXPECT_EQ(DiaryGrid::dressId(4, 1), 0);
    // The first pet slot sits right of the region banner; places and outfits start top left.
    EXPECT_EQ(DiaryGrid::slotPosition(DiaryModes::kPets, 1), engine::Vec2(418, 468));
    // Pets have ten slots and outfits twelve, yet both grids end at the same point, as the pets'
    // first slot starts further along the top row.
    EXPECT_EQ(DiaryGrid::slotPosition(DiaryModes::kPets, 10), engine::Vec2(418, 165));
    EXPECT_EQ(DiaryGrid::slotPosition(DiaryModes::kPlaces, 1), engine::Vec2(136, 468));
    EXPECT_EQ(DiaryGrid::slotPosition(DiaryModes::kOutfits, 12), engine::Vec2(418, 165));
    // Places have nine slots, and a slot past the last gives a default vector instead of an error.
    EXPECT_EQ(DiaryGrid::slotPosition(DiaryModes::kPlaces, 10), engine::Vec2());

    struct Case {
        Tab tab;
        // Here tag is the tapped item and next the page that follows. Arrows stop at both ends
        // without wrapping, and a tag that is no arrow, such as 7, keeps the page.
        int page, tag, next;
        bool back, forward; ///< the arrows shown on `page`
    } cases[] = {
        {DiaryModes::kPets, 1, DiaryGrid::kArrowNext, 2, false, true},
        {DiaryModes::kPets, 1, DiaryGrid::kArrowBack, 1, false, true},
        {DiaryModes::kPets, 9, DiaryGrid::kArrowNext, 9, true, false},
        {DiaryModes::kPets, 9, DiaryGrid::kArrowBack, 8, true, false},
        {DiaryModes::kOutfits, 3, DiaryGrid::kArrowNext, 3, true, false},
        {DiaryModes::kOutfits, 2, 7, 2, true, true},
        {DiaryModes::kPlaces, 1, DiaryGrid::kArrowNext, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " page " << c.page << " tag " << c.tag);
        EXPECT_EQ(DiaryGrid::pageAfter(c.tab, c.page, c.tag), c.next);
        // The back arrow depends on the page alone, but the next arrow needs the tab too: page 3
        // is the last for outfits and not for pets.
        EXPECT_EQ(DiaryGrid::backArrowShown(c.page), c.back);
        EXPECT_EQ(DiaryGrid::nextArrowShown(c.tab, c.page), c.forward);
    }
}

TEST(DiaryGrid, OwnedMarksIgnoreIdsOutOfRange) {
    // The result has one entry more than the count, so that an id is its own index and entry 0
    // stays false. Ids 0, 31 and -1 are dropped, and the repeated 3 does no harm.
    const std::vector<bool> marks = DiaryGrid::ownedMarks({0, 3, 30, 31, -1, 3}, 30);
    ASSERT_EQ(marks.size(), 31u);
    for (int id = 0; id <= 30; ++id) EXPECT_EQ(marks[size_t(id)], id == 0 || id == 3 || id == 30) << id;
}

TEST(DiaryGrid, OutfitSlotsInBothViews) {
    using S = DiaryGrid::OutfitSlot;
    // The arguments are whether the dress is owned and whether the shop view is on. The two views
    // are opposites: an owned dress can be tapped in the wardrobe but is sold out in the shop.
    EXPECT_EQ(DiaryGrid::outfitSlot(true, false), S::Tappable);
    EXPECT_EQ(DiaryGrid::outfitSlot(false, false), S::Unknown);
    EXPECT_EQ(DiaryGrid::outfitSlot(true, true), S::SoldOut);
    EXPECT_EQ(DiaryGrid::outfitSlot(false, true), S::Tappable);
}

// Minutes are padded to two digits but never roll over into hours: 6000 seconds give 100:00, while
// 307 is 5 * 60 + 7 and gives 05:07. Negative time is shown as zero.
TEST(DiaryGrid, CountdownText) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{307, "05:07"}, {600, "10:00"}, {59, "00:59"}, {3599, "59:59"}, {6000, "100:00"}, {0, "00:00"}, {-4, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(DiaryGrid::countdownText(c.seconds), c.text) << c.seconds;
}

TEST(OutfitPanel, ButtonPerModeAndView) {
    using B = OutfitPanel::Button;
    EXPECT_EQ(OutfitPanel::button(DIARY_TYPE_BOUTIQUE, true), B::Buy);
    // In this mode the view decides: the same panel sells in the shop view and lets the player
    // choose outside it.
    EXPECT_EQ(OutfitPanel::button(DIARY_TYPE_SET_OUTFIT, true), B::Buy);
    EXPECT_EQ(OutfitPanel::button(DIARY_TYPE_SET_OUTFIT, false), B::Choose);
    EXPECT_EQ(OutfitPanel::button(DIARY_TYPE_DIARY, false), B::None);
}

// A bonus of zero gets no line. A single line sits at x 240; two lines move to 150 and 330, each
// 90 away from that centre, and switch to formats broken over two rows.
TEST(OutfitPanel, BonusLayout) {
    EXPECT_TRUE(OutfitPanel::bonusLines(0, 0).empty());
    const auto time = OutfitPanel::bonusLines(5, 0);
    ASSERT_EQ(time.size(), 1u);
    EXPECT_STREQ(time[0].icon, "UI/powerup/powerup_addtime_01.png");
    EXPECT_EQ(time[0].at, engine::Vec2(240, 260));
    EXPECT_STREQ(time[0].format, "Add time %d sec");
    EXPECT_EQ(time[0].value, 5);
    EXPECT_EQ(time[0].textY, 15);
    const auto score = OutfitPanel::bonusLines(0, 20);
    ASSERT_EQ(score.size(), 1u);
    EXPECT_STREQ(score[0].icon, "UI/powerup/powerup_score_01.png");
    // This is a printf format, so the doubled percent sign prints one: a value of 20 reads "Score
    // bonus 20%".
    EXPECT_STREQ(score[0].format, "Score bonus %d%%");
    const auto both = OutfitPanel::bonusLines(3, 10);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].at, engine::Vec2(150, 260));
    EXPECT_STREQ(both[0].format, "Add time\n%d sec");
    EXPECT_EQ(both[1].at, engine::Vec2(330, 260));
    EXPECT_STREQ(both[1].format, "Score bonus\n%d%%");
    // The two-row text needs another vertical offset than the 15 of the one-row text.
    EXPECT_EQ(both[1].textY, -20);
}

// Ownership is decided before the price, so an owned dress gives Nothing even with 0 coins. Having
// exactly the price is enough, one coin less (3999 of 4000) leads to the coin store, and a free
// dress can be bought with no coins.
TEST(OutfitPanel, Purchase) {
    using P = OutfitPanel::Purchase;
    const struct {
        bool owned;
        int coins, price;
        P result;
    } cases[] = {{false, 5000, 4000, P::Buy},      {false, 4000, 4000, P::Buy}, {false, 3999, 4000, P::CoinStore},
                 {true, 99999, 4000, P::Nothing}, {true, 0, 4000, P::Nothing}, {false, 0, 0, P::Buy}};
    for (const auto& c : cases)
        EXPECT_EQ(OutfitPanel::purchase(c.owned, c.coins, c.price), c.result) << c.owned << " " << c.coins << " " << c.price;
}

} // namespace
