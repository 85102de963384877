// The records of a replay bundle, one byte string each: a tag, the payload's length (u32) and
// the payload. Shared by the writer (which streams them to the file) and the tests.
#pragma once

#include <string>

#include "ReplayBundle.h"

class ReplayRecordCodec {
public:
    ReplayRecordCodec() = delete;

    enum Tag : char {
        kHeader = 'H', kFrame = 'F', kInput = 'I', kLifecycle = 'L',
        kRequest = 'Q', kReply = 'R', kDrawn = 'N', kDigest = 'D', kEnd = 'E',
    };

    /// The magic and the format version: the first 12 bytes of every bundle.
    static std::string preamble();
    static std::string header(const ReplayBundle::Header& h);
    static std::string frame(const ReplayBundle::Frame& f);
    static std::string input(const ReplayBundle::Input& i);
    static std::string lifecycle(const ReplayBundle::Lifecycle& l);
    static std::string request(const ReplayBundle::Request& q);
    static std::string reply(const ReplayBundle::Reply& r);
    static std::string drawn(const ReplayBundle::Drawn& d);
    static std::string digest(const ReplayBundle::Digest& d);
    static std::string end(uint32_t frames);

    /// A whole bundle: preamble, header, then the records type by type.
    static std::string encode(const ReplayBundle& bundle);
};
