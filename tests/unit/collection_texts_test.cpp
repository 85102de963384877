// The collection's content texts: every dress, place and pet has its description, each within the
// room its panel gives it, and ids outside the catalogue have none.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "collection/DiaryTexts.h"
#include "collection/DressCatalogue.h"

namespace {

/// Characters, not bytes: a text may hold a typographic apostrophe.
size_t characters(const char* text) {
    size_t n = 0;
    for (const char* c = text; *c; ++c)
        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++n;
    return n;
}

TEST(CollectionTexts, EveryDescriptionFitsItsPanel) {
    struct Kind {
        const char* what;
        const char* (*text)(int id);
        int count;
        size_t shortest, longest;
    } kinds[] = {
        {"dress", DressCatalogue::description, DressCatalogue::kDresses, 1, 74},
        {"place", DiaryTexts::placeDescription, DiaryTexts::kPlaces, 150, 230},
        {"pet", DiaryTexts::petDescription, 90, 1, 230},
    };
    for (const Kind& k : kinds) {
        for (int id = 1; id <= k.count; ++id) {
            const char* text = k.text(id);
            ASSERT_NE(text, nullptr) << k.what << " " << id;
            EXPECT_GE(characters(text), k.shortest) << k.what << " " << id << ": " << text;
            EXPECT_LE(characters(text), k.longest) << k.what << " " << id << ": " << text;
        }
        EXPECT_EQ(k.text(0), nullptr) << k.what;
        EXPECT_EQ(k.text(k.count + 1), nullptr) << k.what;
    }
}

TEST(CollectionTexts, ADressDescriptionIsOneSentence) {
    for (int id = 1; id <= DressCatalogue::kDresses; ++id) {
        const std::string text = DressCatalogue::description(id);
        EXPECT_EQ(text.find_first_of(".!?"), text.size() - 1) << "dress " << id << ": " << text;
    }
}

} // namespace
