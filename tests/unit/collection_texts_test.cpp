// The collection's content texts: every dress, place and pet has its description, each within its
// length and within the box its panel writes it in (the game's own font and line breaking), and
// ids outside the catalogue have none.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "collection/DiaryTexts.h"
#include "collection/DressCatalogue.h"
#include "text/TextLayout.h"

namespace {

/// Characters, not bytes: a text may hold a typographic apostrophe.
size_t characters(const char* text) {
    size_t n = 0;
    for (const char* c = text; *c; ++c)
        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++n;
    return n;
}

TEST(CollectionTexts, EveryDescriptionFitsItsPanel) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(PLUMETTE_CONTENT_DIR "/android/fonts/Cutie Patootie.ttf", 25); // the panels' size
    ASSERT_NE(font, nullptr);
    struct Kind {
        const char* what;
        const char* (*text)(int id);
        int count;
        size_t shortest, longest;
        engine::Size box;
    } kinds[] = {
        {"dress", DressCatalogue::description, DressCatalogue::kDresses, 1, 74, {215, 96}},
        {"place", DiaryTexts::placeDescription, DiaryTexts::kPlaces, 150, 230, {460, 200}},
        {"pet", DiaryTexts::petDescription, 90, 1, 230, {460, 200}},
    };
    for (const Kind& k : kinds) {
        for (int id = 1; id <= k.count; ++id) {
            const char* text = k.text(id);
            ASSERT_NE(text, nullptr) << k.what << " " << id;
            EXPECT_GE(characters(text), k.shortest) << k.what << " " << id << ": " << text;
            EXPECT_LE(characters(text), k.longest) << k.what << " " << id << ": " << text;
            const engine::TextLayout layout(font, text, {k.box.width, 0}, engine::TextHAlignment::Left, engine::TextVAlignment::Top);
            EXPECT_LE(layout.height(), k.box.height) << k.what << " " << id << ": " << text;
        }
        EXPECT_EQ(k.text(0), nullptr) << k.what;
        EXPECT_EQ(k.text(k.count + 1), nullptr) << k.what;
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(CollectionTexts, ADressDescriptionIsOneSentence) {
    for (int id = 1; id <= DressCatalogue::kDresses; ++id) {
        const std::string text = DressCatalogue::description(id);
        EXPECT_EQ(text.find_first_of(".!?"), text.size() - 1) << "dress " << id << ": " << text;
    }
}

} // namespace
