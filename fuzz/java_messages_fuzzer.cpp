// Messages from the Java layer as the bridge takes them: the log form (secrets masked,
// nesting capped) and the reading into an action. Invariants: the log form never carries
// the value of a top-level JSON "token" or "accessToken" member (the mask keeps its
// first two characters), and a message reads into an action that fits its kind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/KEPJavaMessage.h"
#include "bridge/KEPMessageMask.h"
#include "support/FuzzScratch.h"
#include "support/SmallStackWorker.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "java message: %s\n", what.c_str());
    std::abort();
}

/// The top-level text value of member name, when the message is a JSON object holding one.
std::string topLevelText(const nlohmann::json& parsed, const char* name) {
    if (!parsed.is_object()) return {};
    const auto it = parsed.find(name);
    return it != parsed.end() && it->is_string() ? it->get<std::string>() : std::string();
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}


void takeOne(const uint8_t* data, size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    const std::string logged = KEPMessageMask::forLog(message);

    const nlohmann::json parsed = nlohmann::json::parse(message, nullptr, false);
    if (logged != KEPMessageMask::kTooDeep) {
        for (const char* secret : {"token", "accessToken"}) {
            const std::string value = topLevelText(parsed, secret);
            // Only values that cannot straddle two members of the dump. The value may still
            // stand elsewhere (another member, a member name), as often as the message with
            // the secret emptied shows it.
            if (value.size() < 4 || value.find_first_of("\"\\{}[]:, *") != std::string::npos) continue;
            nlohmann::json emptied = parsed;
            emptied[secret] = "";
            const std::string rest = emptied.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            if (count(logged, value) > count(rest, value)) fail(std::string("the log form shows the ") + secret);
        }
    }

    using Action = KEPJavaMessage::Action;
    const KEPJavaMessage read = KEPJavaMessage::read(message);
    if (read.action == Action::BuySuccess && (read.item < 1 || read.item > 5)) fail("a bought item outside 1..5");
    if (read.action != Action::BuySuccess && read.item != 0) fail("an item without a purchase");
    if (read.action == Action::Listener && read.text.empty() && !message.empty()) fail("an empty text for the listener");
}

} // namespace

// On a thread with a render thread's stack (1 MiB): a reading that recurses once per level
// of the input overflows it here as it would on the device.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::SmallStackWorker::run([&] { takeOne(data, size); });
    return 0;
}
