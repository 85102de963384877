// Game server replies as the client reads them: "TAG\nBODY", the request's tag on the first
// line (reqVersion, reqStartMatch, ...; another tag reads as a common player reply) and the
// reply body after it. The body goes the way the connection takes it: the log form, the
// parse, the envelope's code, the type check of the success reading, then the readers into
// a player store, whose getters and JSON line are read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "net/KEPPlayerStore.h"
#include "net/KEPReplyReader.h"
#include "net/KEPRequests.h"
#include "support/FuzzScratch.h"
#include "support/SmallStackWorker.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "server reply: %s\n", what);
    std::abort();
}

void readBack(const KEPPlayerStore& constStore) {
    KEPPlayerStore store = constStore;
    (void)store.getPlayerInt("level");
    (void)store.getPlayerInt("gold");
    (void)store.getMatchInt("monster_id");
    for (int id : store.getPets()) {
        const int level = store.getPetLevel(id);
        if (level < 1 || level > 5) fail("a pet level outside 1..5");
        (void)store.getPetWaitTime(id);
    }
    for (int id : store.getDress()) (void)store.getDressPrice(id);
    for (int rank = 0; rank <= 11; ++rank) (void)store.getLeaderboardRow(rank);
    store.tick();
    (void)store.popDailyReward();
    if (nlohmann::json::parse(store.toJsonLine(), nullptr, false).is_discarded()) fail("the store's JSON line does not parse");
}


void takeOne(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string tag = newline == std::string::npos ? std::string() : input.substr(0, newline);
    const std::string body = newline == std::string::npos ? input : input.substr(newline + 1);

    // A log line shows at most the first KiB and a note of the whole length.
    if (KEPReplyReader::forLog(body).size() > 1024 + 64) fail("a log line longer than its cut");

    KEPReplyReader::Json reply;
    if (!KEPReplyReader::parseObject(body, reply)) return;
    (void)KEPReplyReader::number(reply, "code");
    (void)KEPReplyReader::text(reply, "err_msg");
    (void)KEPReplyReader::textsOrAbsent(reply, {"description", "err_msg", "username", "token"});
    if (!KEPReplyReader::fitsSuccessReading(reply, tag)) return;

    KEPPlayerStore store;
    if (tag == KEPRequests::kTagVersion) {
        int version = 0;
        bool underMaintenance = false;
        KEPReplyReader::readVersion(reply, version, underMaintenance);
    } else if (tag == KEPRequests::kTagDressList) {
        KEPReplyReader::readDressList(reply, store);
    } else {
        (void)KEPReplyReader::number(reply, "guest_id");
        KEPReplyReader::readPlayer(reply, store);
        KEPReplyReader::readPlayerRest(reply, tag, store);
    }
    readBack(store);
}

} // namespace

// On a thread with a render thread's stack (1 MiB): a reading that recurses once per level
// of the input overflows it here as it would on the device.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::SmallStackWorker::run([&] { takeOne(data, size); });
    return 0;
}
