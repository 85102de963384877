// libFuzzer target: each input is a short sequence of requests to the game endpoints, on a
// real SQLite store with a few known players. After every request: a refused request changed
// no row, no sound request fails as a storage failure, the reply is sendable JSON with the
// status as its code, and every stored value is in its range. A broken rule aborts with a
// message naming the request.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/server/EndpointWorld.h"
#include "fuzz/server/RequestMaker.h"

namespace {

constexpr int kMostRequests = 16;

[[noreturn]] void broken(const char* rule, const FuzzRequest& request, const Reply& reply, const std::string& detail) {
    std::fprintf(stderr, "server_endpoints: %s\n  request: POST %s from %s\n  body: %.1000s\n  reply: %d %.300s\n%s%s\n",
                 rule, endpointPath(request.endpoint), request.address.c_str(), request.body.c_str(), reply.status,
                 reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(),
                 detail.empty() ? "" : "  ", detail.c_str());
    std::abort();
}

/// What the HTTP front sends: the body's JSON, whose "code" is the status when it has one.
void checkReply(const FuzzRequest& request, const Reply& reply) {
    static_cast<void>(reply.body.dump()); // throws on text the front could not send
    const auto code = reply.body.find("code");
    if (!reply.body.is_object() || (reply.status != 200 && code == reply.body.end()))
        broken("a reply without its envelope", request, reply, "");
    if (code != reply.body.end() && (!code->is_number_integer() || code->get<int>() != reply.status))
        broken("a reply whose code is not its status", request, reply, "");
}

/// PLUMETTE_FUZZ_TRACE=1 prints each request's path, status, refusal and body (to read an input, or to
/// pick seeds that reach each endpoint).
bool tracing() {
    static const bool on = [] {
        const char* v = std::getenv("PLUMETTE_FUZZ_TRACE");
        return v && std::string(v) == "1";
    }();
    return on;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static EndpointWorld world;
    world.beginInput();
    FuzzedDataProvider in(data, size);
    RequestMaker maker(in, world.players());
    std::string rows = world.startSnapshot(); // the rows now
    long long changes = world.rowChanges();
    for (int i = 0; i < kMostRequests && in.remaining_bytes() > 0; ++i) {
        const FuzzRequest request = maker.next();
        world.advance(request.secondsBefore);
        Reply reply = world.call(request.endpoint, request.body, request.address);
        reply.build();
        checkReply(request, reply);
        if (tracing())
            std::fprintf(stderr, "trace %s %d %s %.300s\n", endpointPath(request.endpoint), reply.status,
                         reply.body.value("err_msg", "").c_str(), request.body.c_str());
        if (reply.status == 500) broken("a storage failure on a sound store", request, reply, "");
        const long long changesAfter = world.rowChanges();
        if (changesAfter == changes) continue; // no statement changed a row
        changes = changesAfter;
        const std::string after = world.snapshot();
        if (after == rows) continue; // changed and put back (a refusal rolled back)
        if (reply.status != 200) broken("a refused request changed the store", request, reply, "");
        if (const std::string fault = world.rangeFault(); !fault.empty())
            broken("a stored value out of range", request, reply, fault);
        rows = after;
    }
    return 0;
}
