// Local names of downloaded pictures: our stem and an allow-listed extension chosen by the
// address, whatever else the address holds; and the bytes checked against that kind.
#include <gtest/gtest.h>

#include "collection/PictureFileName.h"

namespace {

// An empty name means refusal. The query and the fragment are cut off before the extension is
// looked at: "pic.png?x=/../../x.sh" gives "me.png", while "/a/../../x.sh" is refused for its own
// ".sh". A dot in the host doesn't count, and both "jpg" and "JPEG" end as ".jpg".
TEST(PictureFileName, OnlyAnAllowedExtensionOfAWebAddressGivesAName) {
    struct Case {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://127.0.0.1:8380/dev/graph/pictures/100001.png", "me.png"},
        {"https://scontent.example/v/t1.0-1/p64x64/10_n.jpg?oh=ab&oe=5E", "me.jpg"},
        {"HTTPS://cdn.example/PIC.JPEG", "me.jpg"},
        {"http://cdn.example/pic.png#top", "me.png"},
        {"http://cdn.example/pic.png?x=/../../x.sh", "me.png"},
        {"http://cdn.example/a/../../x.sh", ""},
        {"http://cdn.example/x.png/", ""},
        {"http://cdn.example/x.png%2F..", ""},
        {"http://cdn.example/picture", ""},
        {"http://cdn.example.png", ""},
        {"http://cdn.example/x.gif", ""},
        {"http://cdn.example/x.", ""},
        {"file:///etc/x.png", ""},
        {"../../x.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureFileName::forUrl("me", c.url), c.name) << c.url;
    EXPECT_EQ(PictureFileName::forUrl("pic12", "http://h/x.png"), "pic12.png");
}

TEST(PictureFileName, TheBytesMustBeOfTheNamedKind) {
    // The length is given because the bytes hold zeros; without it the string would stop after the
    // first 8 of 16.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const std::string jpeg("\xff\xd8\xff\xe0\0\x10JFIF", 10);
    struct Case {
        const char* name;
        std::string bytes;
        bool holds;
    } cases[] = {
        {"me.png", png, true},          {"me.jpg", jpeg, true},   {"me.png", jpeg, false},
        {"me.jpg", png, false},         {"me.png", "<html>", false}, {"me.png", "", false},
        {"me.png", png.substr(0, 7), false}, {"me.gif", png, false},
    };
    // Seven bytes are one short of the PNG signature and so are refused. A ".gif" name is refused
    // even with PNG bytes, since that kind isn't on the list.
    for (const Case& c : cases) EXPECT_EQ(PictureFileName::holdsPicture(c.name, c.bytes), c.holds) << c.name;
}

} // namespace
