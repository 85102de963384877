// The main menu's sign-in decisions: what a new menu does for each stored "loginState" (a
// damaged value reads as not signed in), what the login reply stores, the Java layer's
// answers (a login success without a token is a failed login) and the first awake chibi.
#include <gtest/gtest.h>

#include <map>

#include "startup/SignInRules.h"

namespace {

using Entry = SignInRules::Entry;
using Kind = SignInRules::Answer::Kind;

TEST(SignInRules, WhatANewMenuDoesFirst) {
    struct Case {
        const char* stored;
        bool token;
        Entry entry;
    } cases[] = {
        {"none", false, Entry::LoginPanel},       {"none", true, Entry::LoginPanel},
        {"guest", false, Entry::GuestLogin},      {"guest", true, Entry::GuestLogin},
        {"facebook", true, Entry::FacebookLogin}, {"facebook", false, Entry::AskJava},
        {"", false, Entry::LoginPanel},           {"Guest", false, Entry::LoginPanel},
        {"facebook ", true, Entry::LoginPanel},   {"\xff\xfe", true, Entry::LoginPanel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignInRules::onEntry(c.stored, c.token), c.entry) << '"' << c.stored << "\" token " << c.token;
}

TEST(SignInRules, WhatTheLoginReplyStores) {
    struct Case {
        const char* stored;
        const char* chosen;
        SignInRules::AfterLogin after;
    } cases[] = {
        // The first sign-in on this device keeps the chosen mode and builds a new menu.
        {"none", "guest", {"guest", true}},
        {"none", "facebook", {"facebook", true}},
        {"garbage", "guest", {"guest", true}},
        {"none", "", {"none", true}},
        // Later launches keep what is stored and show the full menu.
        {"guest", "", {"guest", false}},
        {"facebook", "", {"facebook", false}},
        {"guest", "facebook", {"guest", false}},
    };
    for (const Case& c : cases) EXPECT_EQ(SignInRules::afterLogin(c.stored, c.chosen), c.after) << c.stored << " / " << c.chosen;
}

TEST(SignInRules, TheJavaLayersAnswers) {
    struct Case {
        const char* message;
        bool token;
        SignInRules::Answer answer;
    } cases[] = {
        {"LOGIN SUCCESS", true, {Kind::Rebuild, "facebook"}},
        {"LOGIN SUCCESS", false, {Kind::Rebuild, "none"}},
        {"LOGIN FAIL", false, {Kind::Rebuild, "none"}},
        {"LOGIN FAIL", true, {Kind::Rebuild, "none"}},
        {"SHARE SUCCESS", false, {Kind::ResumeBackgrounds, ""}},
        {"SHARE FAIL", true, {Kind::ResumeBackgrounds, ""}},
        {"Login success:abc", true, {Kind::Ignore, ""}},
        {"login success", true, {Kind::Ignore, ""}},
        {"", false, {Kind::Ignore, ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(SignInRules::onMessage(c.message, c.token), c.answer) << c.message << " " << c.token;
}

TEST(SignInRules, FirstAwakeChibi) {
    struct Case {
        std::map<int, int> sleeping; ///< chibi id -> seconds left
        int chibi;
    } cases[] = {
        {{}, 1},
        {{{1, 30}}, 2},
        {{{1, 30}, {2, 1}, {3, 600}}, 4},
        {{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}, 9},
        {{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}, 0},
        {{{1, -2}}, 1},
    };
    for (const Case& c : cases) {
        const int chibi = SignInRules::firstAwakeChibi([&](int id) {
            const auto it = c.sleeping.find(id);
            return it == c.sleeping.end() ? 0 : it->second;
        });
        EXPECT_EQ(chibi, c.chibi);
    }
}

} // namespace
