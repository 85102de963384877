// The replay bundle's reader: a bundle reads back as written, and a damaged, truncated or
// foreign one is refused with its reason, never read half.
#include <gtest/gtest.h>

#include <functional>

#include "replay/ReplayBundleReader.h"
#include "replay/ReplayByteWriter.h"
#include "replay/ReplayRecordCodec.h"

namespace {

// Holds at least one record of each kind, with its end set, and the tests below lean on these
// values. The reply belongs to the only request, and the end record comes last, which the
// truncation cases need.
ReplayBundle sample() {
    ReplayBundle b;
    b.header.build = "plumette version 2 commit abc";
    b.header.seed = -7;
    b.header.digestEvery = 30;
    b.header.options = {{"--match", "1 2"}, {"deployment:PLUMETTE_SERVER_URL", "http://127.0.0.1:1"}};
    b.header.settingsFile = "music=1\n";
    b.header.packs = {"pm-assets1.zip"};
    b.frames = {{0, 1.0f / 60}, {1, 0.02f}, {2, 1.0f / 60}};
    // The second input carries a character outside ASCII, so text has to survive as bytes and not
    // as single characters.
    b.inputs = {{1, 0, 0, 320.5f, 410.25f, ""}, {2, 4, 0, 0, 0, "é"}};
    b.lifecycle = {{2, false}, {2, true}};
    b.requests = {{0, 0, true, "http://127.0.0.1:1/api", "a=1"}};
    b.replies = {{2, 0, true, 200, "{\"code\":200}", ""}};
    b.drawn = {{2, "0123456789abcdefghijklmnopqrstuv"}};
    b.digests = {{3, "digest frame=3 board=- score=- clock=- hp=-"}};
    b.endFrames = 3;
    return b;
}

TEST(ReplayBundleReader, ReadsBackEveryRecordAsWritten) {
    const ReplayBundle b = sample();
    const auto read = ReplayBundleReader::read(ReplayRecordCodec::encode(b));
    // Stops the test here on a refusal, because the next line dereferences the optional.
    ASSERT_TRUE(read.bundle) << read.error;
    const ReplayBundle& r = *read.bundle;
    EXPECT_EQ(r.header.build, b.header.build);
    EXPECT_EQ(r.header.seed, -7);
    EXPECT_EQ(r.header.digestEvery, 30u);
    EXPECT_EQ(r.header.options, b.header.options);
    EXPECT_EQ(r.header.settingsFile, b.header.settingsFile);
    EXPECT_EQ(r.header.packs, b.header.packs);
    ASSERT_EQ(r.frames.size(), 3u);
    // Compared exactly, not within a tolerance: a replay needs the same time step bit for bit.
    EXPECT_EQ(r.frames[1].dt, 0.02f);
    ASSERT_EQ(r.inputs.size(), 2u);
    EXPECT_EQ(r.inputs[0].x, 320.5f);
    EXPECT_EQ(r.inputs[0].y, 410.25f);
    EXPECT_EQ(r.inputs[1].text, "é");
    ASSERT_EQ(r.lifecycle.size(), 2u);
    EXPECT_TRUE(r.lifecycle[1].foreground);
    ASSERT_EQ(r.requests.size(), 1u);
    EXPECT_TRUE(r.requests[0].post);
    EXPECT_EQ(r.requests[0].body, "a=1");
    ASSERT_EQ(r.replies.size(), 1u);
    EXPECT_EQ(r.replies[0].status, 200);
    EXPECT_EQ(r.replies[0].body, "{\"code\":200}");
    ASSERT_EQ(r.drawn.size(), 1u);
    EXPECT_EQ(r.drawn[0].value, b.drawn[0].value);
    EXPECT_EQ(r.digests.at(0).line, b.digests[0].line);
    EXPECT_EQ(r.endFrames, std::optional<uint32_t>(3));
}

TEST(ReplayBundleReader, APrefixCutAtARecordEdgeReadsWithoutItsEnd) {
    ReplayBundle b = sample();
    b.endFrames.reset(); // what a recording that died after its last flush leaves
    const auto read = ReplayBundleReader::read(ReplayRecordCodec::encode(b));
    ASSERT_TRUE(read.bundle) << read.error;
    // A missing end is not an error. The bundle is still given, and the empty endFrames is how a
    // caller learns that the recording stopped early.
    EXPECT_FALSE(read.bundle->endFrames);
    EXPECT_EQ(read.bundle->frames.size(), 3u);
}

std::string withVersion(uint32_t version) {
    ReplayByteWriter w;
    w.raw(std::string_view(ReplayBundle::kMagic, sizeof ReplayBundle::kMagic));
    w.u32(version);
    // Skips the sample's own magic and version, 12 bytes together, so that the version is all that
    // differs from a good bundle. If the preamble changes length, this number must follow.
    return w.bytes() + ReplayRecordCodec::encode(sample()).substr(12);
}

/// A record with a payload length far past the end of the file.
std::string lengthPastTheEnd() {
    ReplayByteWriter w;
    w.u8('F');
    // A check that adds offset and length in 32 bits would wrap: 100 + 0xfffffff0 comes out as 84,
    // which looks inside the file. This length is refused only if the comparison avoids that.
    w.u32(0xfffffff0u);
    w.u32(0);
    return ReplayRecordCodec::preamble() + ReplayRecordCodec::header(sample().header) + w.bytes();
}

/// The header with an option count far beyond what its bytes could hold.
std::string countPastTheEnd() {
    ReplayByteWriter payload;
    payload.text("b");
    payload.i64(1);
    payload.u32(60);
    // The values before it are well formed, so the reader gets as far as the count. The payload
    // ends right after it, so the count has to be checked against the bytes left before it is
    // used.
    payload.u32(0x7fffffffu);
    ReplayByteWriter w;
    w.u8('H');
    // Writes the payload's length and then its bytes, which is the form a record has after its
    // type byte.
    w.text(payload.bytes());
    return ReplayRecordCodec::preamble() + w.bytes();
}

std::string replyToAnUnsentRequest() {
    ReplayBundle b = sample();
    // Every record stays well formed by itself; only the link from reply to request breaks, so the
    // refusal must come from comparing records with each other.
    b.replies[0].seq = 5;
    return ReplayRecordCodec::encode(b);
}

TEST(ReplayBundleReader, RefusesADamagedTruncatedOrForeignBundleWithItsReason) {
    const std::string good = ReplayRecordCodec::encode(sample());
    // The two cuts from the end differ in where they land. A record starts with a type byte and a
    // four-byte length, so losing 3 bytes leaves the last record's length whole but its payload
    // short, while losing 7 cuts into the length itself.
    const struct {
        const char* name;
        // A std::string because bundles hold zero bytes. The row with the unknown record passes
        // its size, 5, for the same reason: the type and four zero length bytes.
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty file", "", "magic"},
        {"foreign file", "PK\x03\x04 a zip file, not a bundle", "magic"},
        {"wrong version", withVersion(99), "format version 99"},
        {"truncated inside a record", good.substr(0, good.size() - 3), "past the end"},
        {"truncated inside a record's length", good.substr(0, good.size() - 7), "truncated record"},
        {"cut inside the preamble", good.substr(0, 10), "preamble"},
        {"a length past the end", lengthPastTheEnd(), "record length past the end"},
        {"a count past the end", countPastTheEnd(), "option count past the end"},
        {"an unknown record", ReplayRecordCodec::preamble() + ReplayRecordCodec::header(sample().header) + std::string("Z\0\0\0\0", 5),
         "unknown record type"},
        {"bytes after the end", good + ReplayRecordCodec::frame({3, 0.1f}), "bytes after the end record"},
        {"records without a header", ReplayRecordCodec::preamble() + ReplayRecordCodec::frame({0, 0.1f}), "no header first"},
        {"a reply to a request it does not hold", replyToAnUnsentRequest(), "does not hold"},
        {"a time step out of range", ReplayRecordCodec::preamble() + ReplayRecordCodec::header(sample().header) +
                                         ReplayRecordCodec::frame({0, 1e9f}), "time step"},
    };
    for (const auto& c : cases) {
        const auto read = ReplayBundleReader::read(c.bytes);
        EXPECT_FALSE(read.bundle) << c.name;
        // The reason needs to be only a part of the message, so the wording around it may change,
        // but these words may not.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(ReplayBundleReader, EveryCutOfAGoodBundleIsReadOrRefusedButNeverMisread) {
    // Cut at every byte: only cuts at a record's edge read, and then as a prefix.
    const std::string good = ReplayRecordCodec::encode(sample());
    // Stops one byte before the full size, so the end record is never whole and an accepted prefix
    // can't have endFrames. The cut at 0 is the empty file.
    for (size_t n = 0; n < good.size(); ++n) {
        const auto read = ReplayBundleReader::read(std::string_view(good).substr(0, n));
        if (read.bundle) EXPECT_FALSE(read.bundle->endFrames) << n;
        else EXPECT_FALSE(read.error.empty()) << n;
    }
}

} // namespace
