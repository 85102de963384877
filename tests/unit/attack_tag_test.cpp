// The attack report carried in the light's node tag: the numbers it packs to and that every
// combination of flags comes back as it went in.
#include <gtest/gtest.h>

#include "match/AttackTag.h"

TEST(AttackTag, PacksTheFlagsIntoTheDocumentedOffsets) {
    struct Case {
        AttackReport report;
        int tag;
    };
    const Case cases[] = {
        {{3, false, false, false, false}, 3},
        {{5, false, true, false, false}, 105},
        {{5, true, false, false, false}, 205},
        {{5, true, true, false, false}, 305},
        {{7, false, false, false, true}, 1007},
        {{7, true, true, false, true}, 1307},
        {{9, false, false, true, false}, 2009},
        {{9, true, true, true, false}, 2309},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AttackTag::encode(c.report), c.tag);
        EXPECT_EQ(AttackTag::decode(c.tag), c.report) << c.tag;
    }
}

TEST(AttackTag, EveryReportOfAChainComesBackUnchanged) {
    for (int count = 3; count <= 50; ++count)
        for (int flags = 0; flags < 4; ++flags) {
            // Red and purple are the colours of one chain: never both.
            for (int colour = 0; colour < 3; ++colour) {
                const AttackReport r{count, (flags & 1) != 0, (flags & 2) != 0, colour == 1, colour == 2};
                EXPECT_EQ(AttackTag::decode(AttackTag::encode(r)), r) << count << " " << flags << " " << colour;
            }
        }
}

TEST(AttackTag, ACountTooLargeForTheTagIsCappedRatherThanReadAsFlags) {
    const AttackReport r = AttackTag::decode(AttackTag::encode({250, false, false, false, false}));
    EXPECT_EQ(r, (AttackReport{AttackTag::kMaxCount, false, false, false, false}));
}
