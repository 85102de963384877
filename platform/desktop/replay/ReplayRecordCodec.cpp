/*
 * Turns each kind of bundle entry into one self-contained byte string. An encoder writes its
 * fields into a fresh ReplayByteWriter, and record() puts the tag and length in front. The payload
 * does not name its fields, so the order of the write calls is the format, and a reader must take
 * them in the same order.
 */
#include "ReplayRecordCodec.h"

#include "ReplayByteWriter.h"

namespace {

// end(300) gives nine bytes: 'E', the length 04 00 00 00, then 2C 01 00 00. The length lets a
// reader find the next record without decoding this one.
std::string record(char tag, const ReplayByteWriter& payload) {
    ReplayByteWriter out;
    out.u8(static_cast<uint8_t>(tag));
    out.text(payload.bytes());
    return out.bytes();
}

} // namespace

std::string ReplayRecordCodec::preamble() {
    ReplayByteWriter w;
    // Taken by its array size and not as a C string, so no terminator is needed or looked for.
    w.raw(std::string_view(ReplayBundle::kMagic, sizeof ReplayBundle::kMagic));
    w.u32(ReplayBundle::kVersion);
    return w.bytes();
}

std::string ReplayRecordCodec::header(const ReplayBundle::Header& h) {
    ReplayByteWriter w;
    w.text(h.build);
    w.i64(h.seed);
    w.u32(h.digestEvery);
    // The count goes first because nothing else marks where the pairs stop and the settings file
    // begins; the packs below are counted for the same reason.
    w.u32(static_cast<uint32_t>(h.options.size()));
    for (const auto& [name, value] : h.options) {
        w.text(name);
        w.text(value);
    }
    w.text(h.settingsFile);
    w.u32(static_cast<uint32_t>(h.packs.size()));
    for (const auto& pack : h.packs) w.text(pack);
    return record(kHeader, w);
}

std::string ReplayRecordCodec::frame(const ReplayBundle::Frame& f) {
    ReplayByteWriter w;
    w.u32(f.frame);
    w.f32(f.dt);
    return record(kFrame, w);
}

std::string ReplayRecordCodec::input(const ReplayBundle::Input& i) {
    ReplayByteWriter w;
    w.u32(i.frame);
    // ReplayPlayer casts this byte straight back to InputEvent::Kind, so renumbering that enum
    // would change what existing bundles mean.
    w.u8(i.kind);
    w.i32(i.id);
    w.f32(i.x);
    w.f32(i.y);
    w.text(i.text);
    return record(kInput, w);
}

std::string ReplayRecordCodec::lifecycle(const ReplayBundle::Lifecycle& l) {
    ReplayByteWriter w;
    w.u32(l.frame);
    w.u8(l.foreground ? 1 : 0);
    return record(kLifecycle, w);
}

std::string ReplayRecordCodec::request(const ReplayBundle::Request& q) {
    ReplayByteWriter w;
    w.u32(q.frame);
    w.u32(q.seq);
    w.u8(q.post ? 1 : 0);
    w.text(q.url);
    w.text(q.body);
    return record(kRequest, w);
}

std::string ReplayRecordCodec::reply(const ReplayBundle::Reply& r) {
    ReplayByteWriter w;
    w.u32(r.frame);
    // The number of the request being answered, not the reply's own position: replies may come in
    // another order, and ReplayHttpClient finds the waiting callback by it.
    w.u32(r.seq);
    w.u8(r.succeeded ? 1 : 0);
    w.i32(r.status);
    w.text(r.body);
    w.text(r.error);
    return record(kReply, w);
}

std::string ReplayRecordCodec::drawn(const ReplayBundle::Drawn& d) {
    ReplayByteWriter w;
    w.u32(d.frame);
    w.text(d.value);
    return record(kDrawn, w);
}

std::string ReplayRecordCodec::digest(const ReplayBundle::Digest& d) {
    ReplayByteWriter w;
    w.u32(d.frame);
    w.text(d.line);
    return record(kDigest, w);
}

std::string ReplayRecordCodec::end(uint32_t frames) {
    ReplayByteWriter w;
    w.u32(frames);
    return record(kEnd, w);
}

std::string ReplayRecordCodec::encode(const ReplayBundle& b) {
    // Grouped by type, whereas ReplayRecorder interleaves the kinds as they happen. Order within a
    // type is kept, and that is the order ReplayPlayer and ReplayHttpClient walk through.
    std::string out = preamble() + header(b.header);
    for (const auto& f : b.frames) out += frame(f);
    for (const auto& i : b.inputs) out += input(i);
    for (const auto& l : b.lifecycle) out += lifecycle(l);
    for (const auto& q : b.requests) out += request(q);
    for (const auto& r : b.replies) out += reply(r);
    for (const auto& d : b.drawn) out += drawn(d);
    for (const auto& d : b.digests) out += digest(d);
    // Left out when the recording has no end, which ReplayPlayer reports as a game that did not
    // exit normally.
    if (b.endFrames) out += end(*b.endFrames);
    return out;
}
