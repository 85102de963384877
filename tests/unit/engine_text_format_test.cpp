// engine::format: printf-style text of any length.
#include <gtest/gtest.h>

#include "base/TextFormat.h"

// Checks that formatted text comes back whole, from an empty result up to one of 602 characters.
TEST(TextFormat, FormatsTextsOfAnyLength) {
    EXPECT_EQ(engine::format("pet%i.plist", 44), "pet44.plist");
    EXPECT_EQ(engine::format("%s", ""), "");
    const std::string longName(600, 'x');
    EXPECT_EQ(engine::format("%s/%d", longName.c_str(), 7), longName + "/7");
}
