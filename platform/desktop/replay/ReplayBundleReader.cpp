/*
 * Turns a bundle's bytes into a ReplayBundle or an error text. read() checks the preamble, then
 * walks the records, each a tag, a length and a payload, and hands the payload to RecordParser,
 * which checks it against what the bundle already holds and appends it. Checks that need the whole
 * bundle, such as a reply against its request, come last. The first problem ends the read, and no
 * partly filled bundle is returned.
 */
#include "ReplayBundleReader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "ReplayByteReader.h"
#include "ReplayRecordCodec.h"

namespace {

using Codec = ReplayRecordCodec;
// Must follow the last value of the Director's input kinds; input() refuses anything above it.
constexpr uint8_t kLastInputKind = 5; // Director::InputEvent::TextKey

bool finite(float v) { return std::isfinite(v); }

/// Reads one record's payload into the bundle; the problem, or "".
class RecordParser {
public:
    // Keeps a reference, so the bundle must outlive the parser.
    explicit RecordParser(ReplayBundle& b) : b_(b) {}

    // An empty result does not yet mean success: a parser that runs out of bytes also returns "",
    // and read() then finds the payload not ok.
    std::string parse(char tag, ReplayByteReader& r) {
        switch (tag) {
        case Codec::kHeader: return header(r);
        case Codec::kFrame: return frame(r);
        case Codec::kInput: return input(r);
        case Codec::kLifecycle: return lifecycle(r);
        case Codec::kRequest: return request(r);
        case Codec::kReply: return reply(r);
        case Codec::kDrawn: return drawn(r);
        case Codec::kDigest: return digest(r);
        default: return "unknown record type";
        }
    }

private:
    std::string header(ReplayByteReader& r) {
        auto& h = b_.header;
        h.build = r.text();
        h.seed = r.i64();
        h.digestEvery = r.u32();
        const uint32_t options = r.u32();
        // An option is two texts, counted as at least 8 bytes together, so 40 bytes left allow at
        // most 5 options. A damaged count is refused before the loop starts.
        if (options > r.remaining() / 8) return "option count past the end";
        for (uint32_t i = 0; i < options && r.ok(); ++i) {
            // The name is read in a statement of its own because the order in which function
            // arguments are evaluated is not fixed.
            std::string name = r.text();
            h.options.emplace_back(std::move(name), r.text());
        }
        h.settingsFile = r.text();
        const uint32_t packs = r.u32();
        if (packs > r.remaining() / 4) return "pack count past the end";
        for (uint32_t i = 0; i < packs && r.ok(); ++i) h.packs.push_back(r.text());
        // Tested only after a good read, so a cut-off header is reported as such and not as a zero
        // interval.
        if (r.ok() && h.digestEvery == 0) return "digest interval 0";
        return "";
    }

    std::string frame(ReplayByteReader& r) {
        // A braced list is evaluated left to right, so the frame number is read before the time
        // step.
        ReplayBundle::Frame f{r.u32(), r.f32()};
        if (!r.ok()) return "";
        // The first frame may have any number; after that they must run without a gap, so 7 is
        // followed by 8 and nothing else.
        const uint32_t expected = b_.frames.empty() ? f.frame : b_.frames.back().frame + 1;
        if (f.frame != expected) return "frame " + std::to_string(f.frame) + " out of order";
        // NaN fails both comparisons and would pass them, hence the separate finite test.
        if (!finite(f.dt) || f.dt < 0 || f.dt > 1) return "time step out of range";
        b_.frames.push_back(f);
        return "";
    }

    std::string input(ReplayByteReader& r) {
        ReplayBundle::Input i;
        i.frame = r.u32();
        i.kind = r.u8();
        i.id = r.i32();
        i.x = r.f32();
        i.y = r.f32();
        i.text = r.text();
        if (!r.ok()) return "";
        if (i.kind > kLastInputKind) return "unknown input kind";
        if (!finite(i.x) || !finite(i.y)) return "touch position not a number";
        // Several inputs may share a frame; only going back is refused.
        if (!b_.inputs.empty() && i.frame < b_.inputs.back().frame) return "input frames out of order";
        b_.inputs.push_back(std::move(i));
        return "";
    }

    std::string lifecycle(ReplayByteReader& r) {
        ReplayBundle::Lifecycle l;
        l.frame = r.u32();
        const uint8_t state = r.u8();
        if (!r.ok()) return "";
        if (state > 1) return "unknown lifecycle state";
        l.foreground = state == 1;
        if (!b_.lifecycle.empty() && l.frame < b_.lifecycle.back().frame) return "lifecycle frames out of order";
        b_.lifecycle.push_back(l);
        return "";
    }

    std::string request(ReplayByteReader& r) {
        ReplayBundle::Request q;
        q.frame = r.u32();
        q.seq = r.u32();
        const uint8_t method = r.u8();
        q.url = r.text();
        q.body = r.text();
        if (!r.ok()) return "";
        if (method > 1) return "unknown request method";
        q.post = method == 1;
        // Makes a request's number its index in the vector, which checkReplies relies on to look
        // it up.
        if (q.seq != b_.requests.size()) return "request " + std::to_string(q.seq) + " out of order";
        if (!b_.requests.empty() && q.frame < b_.requests.back().frame) return "request frames out of order";
        b_.requests.push_back(std::move(q));
        return "";
    }

    std::string reply(ReplayByteReader& r) {
        ReplayBundle::Reply a;
        a.frame = r.u32();
        a.seq = r.u32();
        const uint8_t succeeded = r.u8();
        a.status = r.i32();
        a.body = r.text();
        a.error = r.text();
        if (!r.ok()) return "";
        if (succeeded > 1) return "unknown reply state";
        a.succeeded = succeeded == 1;
        // insert() reports false for a number already in the set. Replies may come in another
        // order than their requests, so a set is needed and not a counter.
        if (!answered_.insert(a.seq).second) return "request " + std::to_string(a.seq) + " answered twice";
        if (!b_.replies.empty() && a.frame < b_.replies.back().frame) return "reply frames out of order";
        b_.replies.push_back(std::move(a));
        return "";
    }

    std::string drawn(ReplayByteReader& r) {
        ReplayBundle::Drawn d;
        d.frame = r.u32();
        d.value = r.text();
        if (!r.ok()) return "";
        if (!b_.drawn.empty() && d.frame < b_.drawn.back().frame) return "drawn values out of order";
        b_.drawn.push_back(std::move(d));
        return "";
    }

    std::string digest(ReplayByteReader& r) {
        ReplayBundle::Digest d;
        d.frame = r.u32();
        d.line = r.text();
        if (!r.ok()) return "";
        if (!b_.digests.empty() && d.frame < b_.digests.back().frame) return "digest frames out of order";
        b_.digests.push_back(std::move(d));
        return "";
    }

    ReplayBundle& b_;
    std::set<uint32_t> answered_;
};

/// Replies answer requests the bundle holds, sent no later than the reply came.
std::string checkReplies(const ReplayBundle& b) {
    // Runs once all records are in. The index is tested first, as the second test reads
    // requests[a.seq]. A reply in the same frame as its request is accepted.
    for (const auto& a : b.replies) {
        if (a.seq >= b.requests.size()) return "a reply to request " + std::to_string(a.seq) + ", which the bundle does not hold";
        if (a.frame < b.requests[a.seq].frame) return "a reply to request " + std::to_string(a.seq) + " before it was sent";
    }
    return "";
}

ReplayBundleReader::Result failure(const std::string& why) { return {std::nullopt, "not a usable replay bundle: " + why}; }

} // namespace

ReplayBundleReader::Result ReplayBundleReader::read(std::string_view bytes) {
    ReplayByteReader in(bytes);
    const std::string_view magic = in.raw(sizeof ReplayBundle::kMagic);
    // A failed read is caught before memcmp, which would otherwise compare bytes that are not
    // there.
    if (!in.ok() || std::memcmp(magic.data(), ReplayBundle::kMagic, sizeof ReplayBundle::kMagic) != 0)
        return failure("it does not start with the bundle's magic (a foreign or empty file)");
    const uint32_t version = in.u32();
    if (!in.ok()) return failure("it stops inside its preamble");
    if (version != ReplayBundle::kVersion)
        return failure("format version " + std::to_string(version) + "; this build reads version " + std::to_string(ReplayBundle::kVersion));

    ReplayBundle bundle;
    RecordParser parser(bundle);
    bool haveHeader = false;
    while (in.remaining() > 0) {
        const size_t at = in.position();
        const std::string where = " at byte " + std::to_string(at);
        // The end record must be the last thing in the file. A file without one is still accepted
        // and leaves endFrames unset.
        if (bundle.endFrames) return failure("bytes after the end record" + where);
        const char tag = static_cast<char>(in.u8());
        const uint32_t length = in.u32();
        if (!in.ok()) return failure("truncated record" + where);
        if (length > in.remaining()) return failure("a record length past the end of the file" + where);
        // The payload gets its own reader, so a faulty record cannot read on into the next one.
        ReplayByteReader payload(in.raw(length));
        // True in both wrong cases: a header when there is one already, and another record when
        // there is none yet.
        if ((tag == Codec::kHeader) == haveHeader) return failure(haveHeader ? "a second header" + where : "no header first");
        haveHeader = true;
        std::string problem;
        if (tag == Codec::kEnd) bundle.endFrames = payload.u32();
        else problem = parser.parse(tag, payload);
        // Catches a payload that is too short as well as one with bytes left over, for the end
        // record too.
        if (problem.empty() && (!payload.ok() || payload.remaining() != 0)) problem = "its fields do not fill it";
        if (!problem.empty()) return failure("record '" + std::string(1, tag) + "'" + where + ": " + problem);
    }
    // Reached when the file stops right after its preamble.
    if (!haveHeader) return failure("no header");
    if (const std::string problem = checkReplies(bundle); !problem.empty()) return failure(problem);
    return {std::move(bundle), ""};
}

ReplayBundleReader::Result ReplayBundleReader::readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, "cannot open " + path};
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // tellg() gives -1 on failure, so the sign is tested before the cast to unsigned. The limit
    // holds before any memory is taken for the bytes.
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxFileBytes) return {std::nullopt, path + " is not a bundle this build reads (larger than 1 GiB)"};
    file.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!file.read(bytes.data(), size)) return {std::nullopt, "cannot read " + path};
    return read(bytes);
}
