// The welcome panel's Facebook picture over real HTTP on 127.0.0.1: asked of the graph API
// stand-in and kept as "me.png"; a kept picture is shown without asking; and a graph reply
// whose picture address is hostile or whose picture is not one never names or writes a file
// other than our own "me.png".
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "DevServices.h"
#include "PngPicture.h"
#include "collection/KEPFBWelcome.h"
#include "director/Director.h"
#include "integration/TestServer.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kAdaColour = 0xF17C62; ///< the graph stand-in's colour for user 100001

/// A stand-in graph API that answers every picture location with one address, and serves a
/// real PNG at /p.png and an error page at /page.png.
class FixedGraph {
public:
    FixedGraph() {
        server.routes().Get(R"(/graph/v2\.2/([0-9]+)/picture)", [this](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.set_content(R"({"data":{"url":")" + pictureUrl + R"("}})", "application/json");
        });
        server.routes().Get("/p.png", [this](const httplib::Request&, httplib::Response& res) {
            ++downloads;
            res.set_content(devservices::PngPicture::generate(kAdaColour, 64), "image/png");
        });
        server.routes().Get("/page.png", [this](const httplib::Request&, httplib::Response& res) {
            ++downloads;
            res.set_content("<html>not here</html>", "image/png");
        });
        server.routes().set_keep_alive_max_count(1);
        server.start();
    }

    TestServer server;
    std::string pictureUrl;
    std::atomic<int> asked{0}, downloads{0};
};

class WelcomePicture : public ::testing::Test {
protected:
    void SetUp() override {
        connect = KEPConnect::singleton();
        connect->resetState();
        devservices::mountDevServices(graph.routes(), {});
        graph.routes().set_keep_alive_max_count(1);
        ASSERT_TRUE(graph.start());
    }
    void TearDown() override {
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        connect->resetState();
    }

    /// The panel alone in a scene, as the main menu holds it, asking the graph at `graphUrl`.
    KEPFBWelcome* open(const std::string& graphUrl) {
        DeploymentConfig config;
        config.graphUrl = graphUrl;
        connect->setDeployment(config);
        Director::instance().reset();
        engine.launch([this] {
            auto scene = Scene::create();
            welcome = KEPFBWelcome::create();
            scene->addChild(welcome, 99);
            return scene;
        });
        return welcome.get();
    }
    /// Frames until the panel's requests are over (bounded in wall time).
    bool settle() {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (welcome->isDownloading()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.step();
            std::this_thread::sleep_for(1ms);
        }
        engine.step();
        return true;
    }
    /// The names of the files in the writable directory.
    std::set<std::string> files() const {
        std::set<std::string> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(engine.dir().path()))
            out.insert(std::filesystem::relative(e.path(), engine.dir().path()).string());
        return out;
    }
    int requestsTo(const std::string& part) const {
        int n = 0;
        for (auto& line : log.lines()) n += line.rfind("REQUEST:", 0) == 0 && line.find(part) != std::string::npos;
        return n;
    }
    std::string writable(const std::string& name) const { return FileUtils::instance().writablePath() + name; }

    TestServer graph;
    HeadlessEngine engine;
    LogCapture log;
    KEPConnect* connect = nullptr;
    RefPtr<KEPFBWelcome> welcome;
};

TEST_F(WelcomePicture, AskedOnceOfTheGraphAndKeptAsMePng) {
    KEPFBWelcome* w = open(graph.url("/dev/graph"));
    w->showAsFacebookUser("100001", "Ada Plum");
    EXPECT_EQ(w->getGreeting(), "") << "the greeting comes with the picture";
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("/dev/graph/v2.2/100001/picture?type=large&redirect=false&width=64&height=64"), 1);
    EXPECT_EQ(requestsTo("/dev/graph/pictures/100001.png"), 1);
    EXPECT_EQ(w->getPictureFile(), "me.png");
    EXPECT_EQ(engine.dir().read("me.png"), devservices::PngPicture::generate(kAdaColour, 64));
    ASSERT_NE(w->getPicture(), nullptr);
    EXPECT_EQ(w->getPicture()->getPictureName(), writable("me.png"));
    EXPECT_EQ(w->getPicture()->getContentSize(), Size(64, 64));
    EXPECT_EQ(w->getGreeting(), "Welcome, Ada Plum");

    // The next start shows the kept picture and asks nobody.
    log.clear();
    w = open(graph.url("/dev/graph"));
    w->showAsFacebookUser("100001", "Ada Plum");
    EXPECT_FALSE(w->isDownloading());
    EXPECT_EQ(requestsTo(""), 0);
    ASSERT_NE(w->getPicture(), nullptr);
    EXPECT_EQ(w->getPicture()->getPictureName(), writable("me.png"));
    EXPECT_EQ(w->getGreeting(), "Welcome, Ada Plum");
}

TEST_F(WelcomePicture, AKeptPictureIsShownWithoutAsking) {
    // A small JPEG, as Facebook's pictures usually are.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 120, 200, 90, 255));
    const std::string jpegPath = engine.dir().file("made.jpg");
    ASSERT_EQ(IMG_SaveJPG(surface, jpegPath.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    const std::string jpeg = engine.dir().read("made.jpg");
    const std::string png = devservices::PngPicture::generate(kAdaColour, 64);
    std::filesystem::remove(jpegPath);

    struct Case {
        const char* name;
        std::string png, jpg; ///< what me.png and me.jpg hold ("" = no such file)
        const char* shown;    ///< "" = asked of the graph
    } cases[] = {
        {"png kept", png, "", "me.png"},
        {"jpg kept", "", jpeg, "me.jpg"},
        {"both kept", png, jpeg, "me.png"},
        {"a damaged png is asked again", "<html>", "", ""},
        {"nothing kept", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"me.png", "me.jpg"}) std::filesystem::remove(engine.dir().file(name));
        if (!c.png.empty()) engine.dir().write("me.png", c.png);
        if (!c.jpg.empty()) engine.dir().write("me.jpg", c.jpg);
        log.clear();
        KEPFBWelcome* w = open(graph.url("/dev/graph"));
        w->showAsFacebookUser("100001", "Ada Plum");
        if (*c.shown) {
            EXPECT_EQ(requestsTo(""), 0);
            ASSERT_NE(w->getPicture(), nullptr);
            EXPECT_EQ(w->getPicture()->getPictureName(), writable(c.shown));
        } else {
            ASSERT_TRUE(settle());
            EXPECT_EQ(requestsTo("/picture?"), 1);
            EXPECT_EQ(engine.dir().read("me.png"), png) << "the download replaced the damaged file";
        }
    }
}

TEST_F(WelcomePicture, HostileAddressesNeverNameAFile) {
    FixedGraph fake;
    struct Case {
        std::string url;
        int downloads;  ///< picture requests the server sees
        bool kept;      ///< me.png written and shown
    } cases[] = {
        {fake.server.url("/a/../../x.sh"), 0, false},
        {fake.server.url("/p.png?x=/../../x.sh"), 1, true},
        {fake.server.url("/p.png#/../x"), 1, true},
        {fake.server.url("/page.png"), 1, false}, // an error page is no picture
        {fake.server.url("/p.png/../../x"), 0, false},
        {"file:///etc/hostname.png", 0, false},
        {"", 0, false},
    };
    const std::set<std::string> before = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::filesystem::remove(engine.dir().file("me.png"));
        fake.pictureUrl = c.url;
        fake.downloads = 0;
        KEPFBWelcome* w = open(fake.server.url("/graph"));
        w->showAsFacebookUser("100001", "Ada Plum");
        ASSERT_TRUE(settle());
        EXPECT_EQ(fake.downloads, c.downloads);
        std::set<std::string> expected = before;
        expected.insert("settings.txt");
        if (c.kept) expected.insert("me.png");
        std::set<std::string> now = files();
        now.insert("settings.txt");
        EXPECT_EQ(now, expected);
        EXPECT_EQ(w->getPicture() != nullptr, c.kept);
        EXPECT_EQ(w->getGreeting(), c.kept ? "Welcome, Ada Plum" : "");
        EXPECT_EQ(w->getCoinsText(), "0") << "the counters show in every case";
    }
    EXPECT_EQ(fake.asked, int(std::size(cases)));
}

TEST_F(WelcomePicture, AnIdIsOnePathSegmentOfTheGraphAddress) {
    KEPFBWelcome* w = open(graph.url("/dev/graph"));
    w->showAsFacebookUser("../me/friends?x=", "Ada Plum");
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("/dev/graph/v2.2/%2E%2E%2Fme%2Ffriends%3Fx%3D/picture?"), 1);
    EXPECT_EQ(w->getPicture(), nullptr) << "the stand-in knows no such user";
}

} // namespace
} // namespace engine::test
