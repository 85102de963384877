// The start-up check against the real game server: the version answer (maintenance, an old
// build, no server), the seven packs served from the build's real packs (all present, one
// missing, a corrupt one, a short one, a short one that comes whole the second time). Each
// case checks the text shown, the packs in the writable directory afterwards, how often each
// pack was asked for and the scene that follows; a tap after an error ends the application.
// The percentage shown while a pack downloads follows the bytes received.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "SceneQuery.h"
#include "director/Director.h"
#include "integration/ClosedPort.h"
#include "integration/Gate.h"
#include "integration/ServerHarness.h"
#include "integration/TestServer.h"
#include "net/KEPConnect.h"
#include "nodes/Layer.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "startup/KEPAssetPacks.h"
#include "startup/KEPCheckVersion.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kBuiltPacks = PLUMETTE_PACKS_DIR;
const char* const kFailed = "downloading failed.\nplease check your connection and try again..";

std::string builtPackPath(int n) { return kBuiltPacks + "/" + KEPAssetPacks::fileName(n); }

std::string builtPack(int n) {
    std::ifstream in(builtPackPath(n), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// How the server holds a pack.
enum class Served { None, Whole, Corrupt, Short, ShortThenWhole };

std::string servedBytes(int n, Served how) {
    const std::string whole = builtPack(n);
    switch (how) {
    case Served::Whole: return whole;
    case Served::Corrupt: { // the same length, the zip directory at the end overwritten
        std::string bytes = whole;
        for (size_t i = bytes.size() - std::min<size_t>(bytes.size(), 4096); i < bytes.size(); ++i) bytes[i] = char(i * 7);
        return bytes;
    }
    case Served::Short:
    case Served::ShortThenWhole: return whole.substr(0, whole.size() / 2);
    case Served::None: break;
    }
    return {};
}

/// A layer that only carries a class name, standing in for a later scene.
class MarkerLayer : public Layer {
public:
    const char* className() const override { return "PortalLoginStandIn"; }
};

struct Case {
    const char* name;
    ServedBuild build{};
    bool serverDown = false;
    std::set<int> onDevice{};       ///< packs in the writable directory before the check
    std::map<int, Served> served{}; ///< packs the server holds (the others: none)
    std::string portalUser = "v-1"; ///< the stored "vorrelUserId"
    std::string text;               ///< the status line at the end
    std::set<int> packsAfter{};     ///< the packs in the writable directory afterwards
    std::map<int, int> requests{};  ///< downloads asked for, per pack
    std::string next;               ///< the layer class of the scene that follows
};

/// Names the case in test listings (instead of its bytes).
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::set<int> kAll{1, 2, 3, 4, 5, 6, 7};
const char* const kDone = "downloading 100%/100%(7/7)";

std::set<int> allBut(int n) {
    std::set<int> packs = kAll;
    packs.erase(n);
    return packs;
}

std::map<int, Served> allWhole() {
    std::map<int, Served> served;
    for (int n : kAll) served[n] = Served::Whole;
    return served;
}

const Case kCases[] = {
    {.name = "maintenance", .build = {2, true}, .served = allWhole(), .text = "Sorry, server still under maintenance.",
     .next = "KEPCheckVersion"},
    {.name = "an old build", .build = {3, false}, .served = allWhole(), .text = "There is new version.\nPlease update.",
     .next = "KEPCheckVersion"},
    {.name = "no server", .serverDown = true, .text = "No internet connection detected.", .next = "KEPCheckVersion"},
    {.name = "all packs present", .onDevice = kAll, .text = kDone, .packsAfter = kAll, .next = "KEPMainScene"},
    {.name = "all packs present, no portal user", .onDevice = kAll, .portalUser = "", .text = kDone, .packsAfter = kAll,
     .next = "PortalLoginStandIn"},
    {.name = "pack 2 missing", .onDevice = allBut(2), .served = allWhole(), .text = kDone, .packsAfter = kAll,
     .requests = {{2, 1}}, .next = "KEPMainScene"},
    {.name = "the first and the last pack missing", .onDevice = {2, 3, 4, 5, 6}, .served = allWhole(), .text = kDone,
     .packsAfter = kAll, .requests = {{1, 1}, {7, 1}}, .next = "KEPMainScene"},
    {.name = "pack 7 corrupt", .onDevice = allBut(7), .served = {{7, Served::Corrupt}}, .text = kFailed,
     .packsAfter = allBut(7), .requests = {{7, 3}}, .next = "KEPCheckVersion"},
    {.name = "pack 2 short", .onDevice = allBut(2), .served = {{2, Served::Short}}, .text = kFailed,
     .packsAfter = allBut(2), .requests = {{2, 3}}, .next = "KEPCheckVersion"},
    {.name = "pack 4 not on the server", .onDevice = allBut(4), .text = kFailed, .packsAfter = allBut(4),
     .requests = {{4, 1}}, .next = "KEPCheckVersion"},
    {.name = "pack 1 short once, then whole", .onDevice = allBut(1), .served = {{1, Served::ShortThenWhole}},
     .text = kDone, .packsAfter = kAll, .requests = {{1, 2}}, .next = "KEPMainScene"},
};

class VersionCheck : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        KEPCheckVersion::setPortalLoginFactory({});
        KEPAssetPacks::instance().detach();
        KEPConnect::singleton()->resetState();
    }
};

/// Steps frames until `done`, at most `wall` of real time (replies take real time).
bool stepUntil(HeadlessEngine& engine, const std::function<bool()>& done, std::chrono::seconds wall = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + wall;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.step();
    }
    return true;
}

KEPCheckVersion* check() {
    KEPCheckVersion* found = nullptr;
    if (Node* root = SceneQuery::runningScene())
        root->walk([&](Node* n) {
            if (!found) found = dynamic_cast<KEPCheckVersion*>(n);
        });
    return found;
}

std::set<int> packsIn(const std::string& dir, std::vector<std::string>& strays) {
    std::set<int> packs;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        bool known = name == "settings.txt";
        for (int n = 1; n <= 7; ++n) {
            if (name != KEPAssetPacks::fileName(n)) continue;
            known = true;
            if (KEPAssetPacks::instance().isPresent(n)) packs.insert(n);
        }
        if (!known) strays.push_back(name);
    }
    return packs;
}

std::map<int, int> requestsIn(const LogCapture& log) {
    std::map<int, int> requests;
    for (const std::string& line : log.lines())
        for (int n = 1; n <= 7; ++n)
            if (line.rfind("REQUEST:", 0) == 0 && line.ends_with("/" + KEPAssetPacks::fileName(n))) ++requests[n];
    return requests;
}

bool refused(const LogCapture& log) {
    for (const std::string& line : log.lines())
        if (line.find(" refused ") != std::string::npos) return true;
    return false;
}

TEST_P(VersionCheck, ShowsTheOutcomeKeepsThePacksAndLeadsOn) {
    const Case& c = GetParam();
    TempDir served;
    for (const auto& [n, how] : c.served) {
        if (how == Served::Whole) fs::create_symlink(builtPackPath(n), served.file(KEPAssetPacks::fileName(n)));
        else if (how != Served::None) served.write(KEPAssetPacks::fileName(n), servedBytes(n, how));
    }
    ServerHarness server(ServerHarness::Setup{served.path(), c.build, 1});
    ASSERT_TRUE(server.started());
    ClosedPort closed;
    HeadlessEngine engine;
    KEPAssetPacks::instance().detach();
    for (int n : c.onDevice) fs::copy_file(builtPackPath(n), engine.dir().file(KEPAssetPacks::fileName(n)));
    KEPConnect* connect = KEPConnect::singleton();
    connect->resetState();
    DeploymentConfig deployment = server.deployment();
    if (c.serverDown) deployment.serverUrl = closed.url("");
    connect->setDeployment(deployment);
    UserDefault::instance().setStringForKey("vorrelUserId", c.portalUser);
    KEPCheckVersion::setPortalLoginFactory([] {
        auto scene = Scene::create();
        scene->addChild(makeRef<MarkerLayer>());
        return scene;
    });

    LogCapture log;
    engine.launch([] { return KEPCheckVersion::scene(); });
    ASSERT_NE(check(), nullptr);
    std::string lastText;
    bool healed = false;
    const bool ended = stepUntil(engine, [&] {
        if (KEPCheckVersion* layer = check()) {
            lastText = layer->getStatusText();
            if (layer->getState() == KEPCheckVersion::kStopped) return true;
        }
        // The short pack comes whole once the check has refused it (the next request waits
        // for the pack to be examined again, a second of game time later).
        for (const auto& [n, how] : c.served)
            if (how == Served::ShortThenWhole && !healed && refused(log)) {
                served.write(KEPAssetPacks::fileName(n), builtPack(n));
                healed = true;
            }
        return !check() && !Director::instance().isChangingScene();
    });
    ASSERT_TRUE(ended) << "the check neither stopped nor left; last text: " << lastText;

    EXPECT_EQ(lastText, c.text);
    EXPECT_TRUE(SceneQuery::hasClass(SceneQuery::runningScene(), c.next)) << "expected " << c.next;
    std::vector<std::string> strays;
    EXPECT_EQ(packsIn(engine.dir().path(), strays), c.packsAfter);
    EXPECT_TRUE(strays.empty()) << "left behind: " << strays.front();
    EXPECT_EQ(requestsIn(log), c.requests);
    for (int n : c.packsAfter) {
        if (c.onDevice.count(n)) continue;
        EXPECT_EQ(engine.dir().read(KEPAssetPacks::fileName(n)), builtPack(n)) << "pack " << n << " as served";
    }
    for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;

    if (check()) { // stopped on an error: a tap ends the application
        EXPECT_FALSE(Director::instance().hasEnded());
        engine.touchDown({320, 480});
        engine.touchUp({320, 480});
        EXPECT_TRUE(Director::instance().hasEnded());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionCheck, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// The shown percentage is the pack's bytes received of its length: the server sends the first
// third of pack 2, holds the rest until the test has seen that percentage, then sends it.
TEST_F(VersionCheck, ShowsTheBytesReceivedOfThePack) {
    const std::string pack = builtPack(2);
    const size_t third = pack.size() / 3;
    Gate rest;
    TestServer server;
    server.routes().set_keep_alive_max_count(1);
    server.routes().Get("/version.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"code":200,"version":2,"underMaintenance":0})", "application/json");
    });
    server.routes().Get("/" + KEPAssetPacks::fileName(2), [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(pack.size(), "application/zip", [&](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset >= third) rest.pass(10s);
            const size_t n = offset < third ? std::min(length, third - offset) : length;
            sink.write(pack.data() + offset, n);
            return true;
        });
    });
    ASSERT_TRUE(server.start());
    HeadlessEngine engine;
    for (int n : allBut(2)) fs::copy_file(builtPackPath(n), engine.dir().file(KEPAssetPacks::fileName(n)));
    KEPConnect* connect = KEPConnect::singleton();
    connect->resetState();
    DeploymentConfig deployment;
    deployment.serverUrl = server.url("");
    connect->setDeployment(deployment);
    UserDefault::instance().setStringForKey("vorrelUserId", "v-1");
    engine.launch([] { return KEPCheckVersion::scene(); });

    const std::string held = AssetPackCheck::statusText(AssetPackCheck::percent(third, pack.size()), 2);
    std::vector<std::string> shown;
    auto watch = [&] {
        if (KEPCheckVersion* layer = check()) {
            const std::string text = layer->getStatusText();
            if (shown.empty() || shown.back() != text) shown.push_back(text);
            return text;
        }
        return std::string();
    };
    ASSERT_TRUE(stepUntil(engine, [&] { return watch() == held; })) << "last shown: " << shown.back();
    rest.open();
    ASSERT_TRUE(stepUntil(engine, [&] {
        watch();
        return !check() && !Director::instance().isChangingScene();
    }));
    EXPECT_TRUE(SceneQuery::hasClass(SceneQuery::runningScene(), "KEPMainScene"));
    EXPECT_EQ(engine.dir().read(KEPAssetPacks::fileName(2)), pack);
    // The version check's first text, 100 % for pack 1, the download of pack 2 from 0 % (when a
    // frame runs before its first bytes) through the held third to 100 %, then 100 % for the
    // packs after it. A busy machine may run the first steps within one frame, so the texts
    // before the held third need not all be seen; those seen come in this order.
    const auto at = [&](const std::string& text) { return std::find(shown.begin(), shown.end(), text) - shown.begin(); };
    const auto heldAt = at(held);
    ASSERT_LT(heldAt, static_cast<long>(shown.size()));
    const std::vector<std::string> before = {"check internet connection..", AssetPackCheck::statusText(100, 1),
                                             AssetPackCheck::statusText(0, 2)};
    for (long i = 0; i < heldAt; ++i)
        EXPECT_NE(std::find(before.begin(), before.end(), shown[i]), before.end()) << shown[i];
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.begin() + heldAt, [&](const std::string& a, const std::string& b) {
        return std::find(before.begin(), before.end(), a) < std::find(before.begin(), before.end(), b);
    }));
    EXPECT_GT(static_cast<long>(shown.size()), heldAt + 1) << "the rest of pack 2 and the packs after it";
    EXPECT_EQ(shown.back(), kDone);
}

} // namespace
} // namespace engine::test
