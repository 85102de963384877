// Thousands of generated and mutated replies to every tag: nothing crashes, a reply that is
// not a JSON object or that has a mistyped member never reports success and stores nothing,
// and every reply tells the listener at most one thing.
#include <random>

#include <nlohmann/json.hpp>

#include "net/KEPRequests.h"
#include "unit/ConnectFixture.h"

namespace engine::test {
namespace {

using Json = nlohmann::json;
using namespace KEPRequests;

const char* const kTags[] = {kTagVersion,     kTagLoginAsGuest,  kTagLoginByFacebook, kTagReloginByFacebook,
                             kTagDressList,   kTagUpdate,        kTagUpdateChibi,     kTagBuyDress,
                             kTagBuyItem,     kTagBuyItemQuillo, kTagStartMatch,      kTagEndMatch,
                             kTagLeaderboards, kTagLoginByQuillo, kTagRegisterByQuillo};

class ReplyGenerator {
public:
    explicit ReplyGenerator(unsigned seed) : rng_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool coin() { return pick(2) == 0; }

    std::string digits() { return std::to_string(pick(2000) - 100); }
    std::string word() {
        static const char* words[] = {"Mika", "Ann Lee", "", " 12x", "\xc3\xa9t\xc3\xa9", "a\"b", "Success", "9"};
        return words[pick(8)];
    }
    /// Any JSON value, nested a little.
    Json anyValue(int depth = 0) {
        switch (pick(depth > 2 ? 5 : 7)) {
        case 0: return pick(1000) - 500;
        case 1: return word();
        case 2: return coin();
        case 3: return nullptr;
        case 4: return pick(100000) / 7.0;
        case 5: return Json::array({anyValue(depth + 1), anyValue(depth + 1)});
        default: return Json{{word(), anyValue(depth + 1)}};
        }
    }
    Json code() {
        switch (pick(6)) {
        case 0: case 1: return 200;
        case 2: return "200";
        case 3: return 500;
        case 4: return 200.0;
        default: return 0;
        }
    }
    Json texts() {
        Json o = Json::object();
        for (const char* name : {"gold", "level", "fbname", "player_id", "chibi_id_equiped"})
            if (coin()) o[name] = coin() ? digits() : word();
        return o;
    }
    Json records() {
        Json o = Json::object();
        for (int i = pick(4); i > 0; --i) {
            Json r = Json::object();
            for (const char* f : {"wait_time", "level", "sleep_time", "equipped_dress", "cost"})
                if (coin()) r[f] = anyValue(); // any field type reads as a number
            o[std::to_string(pick(12))] = r;
        }
        return o;
    }
    Json rows() {
        Json a = Json::array();
        for (int i = pick(4); i > 0; --i) a.push_back({{"fbname", word()}, {"score", digits()}, {"facebook_id", digits()}});
        return a;
    }
    /// A reply whose members all have their stated types.
    Json wellTyped() {
        Json r = Json::object();
        if (pick(5)) r["code"] = code();
        if (coin()) r["player"] = texts();
        for (const char* name : {"chibi", "pets", "dress"})
            if (coin()) r[name] = records();
        if (coin()) r["match"] = texts();
        if (coin()) r["leaderboards"] = rows();
        for (const char* name : {"guest_id", "coin", "version", "underMaintenance"})
            if (coin()) r[name] = coin() ? Json(pick(5)) : anyValue(); // numbers read leniently
        for (const char* name : {"description", "err_msg", "username", "token"})
            if (coin()) r[name] = std::string(pick(3) ? "Success" : "Fail");
        return r;
    }
    /// A reply that the success reading of `tag` must refuse: code 200 and one member that
    /// this tag reads on that path given a wrong type. False when the tag reads no typed member.
    bool malformed(const std::string& tag, Json& r) {
        r = wellTyped();
        r["code"] = 200;
        if (tag == kTagBuyItemQuillo) r["description"] = "Success";
        std::vector<std::pair<const char*, Json>> wrong;
        const Json badRecords = Json{{"1", pick(9)}};
        const Json badTexts = Json{{"gold", pick(9)}};
        if (tag == kTagVersion) return false;
        if (tag == kTagDressList) {
            wrong = {{"dress", badRecords}, {"dress", Json::array()}, {"dress", "x"}};
        } else {
            wrong = {{"player", badTexts}, {"player", Json::array()}, {"chibi", badRecords}, {"pets", 5},
                     {"dress", badRecords}};
            if (tag == kTagStartMatch) wrong.push_back({"match", badTexts});
            if (tag == kTagLeaderboards) wrong.push_back({"leaderboards", Json::array({Json{{"fbname", 3}}})});
            if (tag == kTagBuyItemQuillo) wrong.push_back({"description", Json::array({"Success"})});
        }
        auto& [name, value] = wrong[size_t(pick(int(wrong.size())))];
        r[name] = value;
        return true;
    }
    /// `text` with a few random bytes changed, inserted, removed or cut.
    std::string mutate(std::string text) {
        for (int n = 1 + pick(3); n > 0 && !text.empty(); --n) {
            const size_t at = size_t(pick(int(text.size())));
            switch (pick(4)) {
            case 0: text[at] = char(pick(256)); break;
            case 1: text.insert(at, 1, "{}[]\",:0a\\"[pick(10)]); break;
            case 2: text.erase(at, 1); break;
            default: text.resize(at); break;
            }
        }
        return text;
    }

private:
    std::mt19937 rng_;
};

class ReplyPropertyTest : public ConnectFixture {
protected:
    void SetUp() override {
        ConnectFixture::SetUp();
        connect->setMode(0);
    }
    /// Feeds one reply; returns what the listener heard (at most one thing is checked here).
    std::vector<std::string> feed(const std::string& tag, const std::string& body) {
        listener.heard.clear();
        log.clear();
        http.sent.clear(); // a refused Facebook login sends its re-login here; it is never answered
        receive(tag, body);
        EXPECT_LE(listener.heard.size(), 1u) << tag << " " << body;
        return listener.heard;
    }
    bool succeeded(const std::vector<std::string>& heard) const { return heard == std::vector<std::string>{"success"}; }
};

TEST_F(ReplyPropertyTest, MalformedRepliesNeverSucceedAndStoreNothing) {
    ReplyGenerator gen(20240611);
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string tag = kTags[i % std::size(kTags)];
        Json reply;
        if (!gen.malformed(tag, reply)) continue;
        const std::string body = reply.dump();
        const std::string before = connect->storeAsJson();
        const int guestBefore = connect->getGuestId();
        EXPECT_FALSE(succeeded(feed(tag, body))) << tag << " " << body;
        EXPECT_EQ(connect->storeAsJson(), before) << tag << " " << body;
        EXPECT_EQ(connect->getGuestId(), guestBefore) << tag << " " << body;
        ++refused;
    }
    EXPECT_GT(refused, 2500);
}

TEST_F(ReplyPropertyTest, RepliesThatAreNotJsonObjectsNeverSucceed) {
    ReplyGenerator gen(7);
    int notObjects = 0;
    for (int i = 0; i < 6000; ++i) {
        const std::string tag = kTags[i % std::size(kTags)];
        std::string body;
        switch (gen.pick(4)) {
        case 0: { // random bytes
            for (int n = gen.pick(40); n > 0; --n) body += char(gen.pick(256));
            break;
        }
        case 1: body = gen.anyValue().dump(); break; // valid JSON, rarely an object
        default: body = gen.mutate(gen.wellTyped().dump()); break;
        }
        Json parsed = Json::parse(body, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) { // a mutation may still be a valid reply
            feed(tag, body);
            restart(); // keeps the store small
            connect->setMode(0);
            continue;
        }
        ++notObjects;
        const std::string before = connect->storeAsJson();
        const auto heard = feed(tag, body);
        EXPECT_FALSE(succeeded(heard)) << tag << " " << body;
        EXPECT_EQ(connect->storeAsJson(), before) << tag;
    }
    EXPECT_GT(notObjects, 2000);
}

TEST_F(ReplyPropertyTest, WellTypedRepliesWithCode200Succeed) {
    ReplyGenerator gen(99);
    for (int i = 0; i < 3000; ++i) {
        const std::string tag = kTags[i % std::size(kTags)];
        Json reply = gen.wellTyped();
        reply["code"] = 200;
        if (tag == kTagBuyItemQuillo) reply["description"] = "Success";
        EXPECT_TRUE(succeeded(feed(tag, reply.dump()))) << tag << " " << reply.dump();
    }
}

} // namespace
} // namespace engine::test
