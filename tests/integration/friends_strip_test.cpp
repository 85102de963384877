// The preparation's friends strip over real HTTP on 127.0.0.1: the real game server's
// scores (friends' matches ended on it) and the graph API stand-in's pictures; at most ten
// friends asked for and shown; unfit replies of either service; the token escaped in the
// body and masked in the log; our own picture file names; and a strip that goes away while
// a picture is on its way.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DevServices.h"
#include "PngPicture.h"
#include "base/Log.h"
#include "collection/KEPFBLeaderboard.h"
#include "director/Director.h"
#include "integration/Gate.h"
#include "integration/ServerHarness.h"
#include "integration/TestServer.h"
#include "net/KEPConnect.h"
#include "net/KEPRequests.h"
#include "nodes/LayerColor.h"
#include "nodes/Scene.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"
#include "platform/ContentMisses.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "text/Label.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// Runs the leaderboard strip in a headless engine against loopback servers and compares what it
// shows, asks, logs and stores with what those servers were told to answer. A test first prepares
// scores and pictures, then calls signIn(), open() and settle(), and last reads slotsShown(),
// requests() or pictures(). The order matters, since open() starts the download at once with the
// token and addresses that signIn() left behind. The connection, the HTTP client and the director
// are process-wide, so signIn(), open() and TearDown() reset or drain them to keep one strip's
// state out of the next.
const char* const kAdaToken = "plumette-dev-token-ada";
const char* const kGeneric = KEPFBLeaderboard::kGenericPicture;

/// A graph API that knows every id: each picture location points at `pictureUrl(id)` (by
/// default its own /pictures/<id>.png), and every other GET gets a PNG picture, or an error
/// page for a path with "bad" in it. Pictures under /slow/ wait at `gate`.
class AnyGraph {
public:
    // cpp-httplib tries the GET routes in the order they were added and takes the first match, so
    // the location route has to come before the catch-all, which would otherwise answer locations
    // with a picture.
    AnyGraph() {
        server.routes().Get(R"(/graph/v2\.2/([^/]+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.matches[1];
            std::lock_guard lock(mutex);
            // The id is noted before the reply is chosen, so a location answered with locationBody
            // still counts as asked.
            asked.push_back(id);
            if (!locationBody.empty()) return res.set_content(locationBody, "text/html");
            const auto it = urls.find(id);
            // An entry in urls wins over the default address, whatever it holds; that is how a
            // test makes the graph name unfit addresses.
            const std::string url = it != urls.end() ? it->second : server.url("/pictures/" + id + ".png");
            // The nested braces build an object in an object: {"data":{"url":"..."}}.
            res.set_content(nlohmann::json{{"data", {{"url", url}}}}.dump(), "application/json");
        });
        server.routes().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // The wait comes before the lock is taken. A picture held at the gate while owning the
            // mutex would block every location request too. It also means that a held picture is
            // not yet in downloads.
            if (req.path.rfind("/slow/", 0) == 0) gate.pass();
            {
                std::lock_guard lock(mutex);
                downloads.push_back(req.path);
            }
            // The error page is labelled image/png on purpose, so the content type alone cannot
            // tell it from a picture; only the bytes can.
            if (req.path.find("bad") != std::string::npos) return res.set_content("<html>gone</html>", "image/png");
            res.set_content(devservices::PngPicture::generate(0x3FA7D6, 64), "image/png");
        });
        // One request per connection: the server closes it after the reply, so stopping the server
        // need not wait for an idle kept-alive connection to run out.
        server.routes().set_keep_alive_max_count(1);
        server.start();
    }
    std::string base() { return server.url("/graph"); }

    TestServer server;
    // Handlers run on the server's own threads and hold this while they read urls and locationBody
    // or append to the two lists.
    std::mutex mutex;
    std::map<std::string, std::string> urls; ///< id -> the picture address its location names
    std::string locationBody;                ///< when set, every location reply is this text
    // Both lists are in order of arrival: asked holds the ids whose location was requested,
    // downloads the paths (without query) that reached the catch-all route.
    std::vector<std::string> asked, downloads;
    Gate gate;
};

/// A game server stand-in whose /highscore.php answers `body` with `status`.
class FixedScores {
public:
    // The handler reads status and body anew for each request, so a test can change them between
    // two strips without starting another server.
    FixedScores() {
        server.routes().Post("/highscore.php", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
        server.routes().set_keep_alive_max_count(1);
        server.start();
    }
    TestServer server;
    std::string body;
    int status = 200;
};

// The score travels as a JSON string, not a number: row("Ada", 50, "1") gives
// {"facebook_id":"1","fbname":"Ada","score":"50"}.
std::string row(const std::string& name, int score, const std::string& id) {
    return nlohmann::json{{"fbname", name}, {"score", std::to_string(score)}, {"facebook_id", id}}.dump();
}
// Rows are joined as plain text rather than through the JSON library, so a test can put in rows of
// any shape. With no rows the list is simply [].
std::string board(const std::vector<std::string>& rows) {
    std::string out = R"({"code":200,"leaderboards":[)";
    for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i];
    return out + "]}";
}

class FriendsStrip : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. The graph's routes are mounted
    // before it starts, and Ada's token is made known to the verifier because every test but one
    // signs in with her token or account.
    void SetUp() override {
        ASSERT_TRUE(server.started());
        devservices::mountDevServices(graph.routes(), {});
        graph.routes().set_keep_alive_max_count(1);
        ASSERT_TRUE(graph.start());
        server.verifier.users[kAdaToken] = {"100001", "Ada Plum"};
    }
    void TearDown() override {
        // Each content miss recorded during the test becomes a failure of its own, even if all the
        // test's expectations held.
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        // The client outlives the fixture, so requests still open are delivered here while the
        // servers and the strip they refer to exist. The wait is bounded: 400 rounds of 5 ms,
        // about 2 s.
        for (int i = 0; i < 400 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
        KEPConnect::singleton()->resetState();
    }

    /// A Facebook player on the game server whose best score on level 1 is `score`, got by
    /// playing and winning that level.
    void playLevelOne(const std::string& token, const std::string& id, const std::string& name, int score) {
        // The token must be registered before the first post, as the server identifies the player
        // by asking the verifier about it.
        server.verifier.users[token] = {id, name};
        const std::string fb = nlohmann::json{{"method", "fb"}, {"token", token}}.dump();
        ASSERT_EQ(server.post("/createplayer.php", fb).status, 200);
        std::string start = fb;
        // Dropping the closing brace lets the match fields be appended to the same object:
        // {"method":"fb","token":"t"} becomes {"method":"fb","token":"t","chibi_id":1, and so on.
        start.pop_back();
        ASSERT_EQ(server.post("/startmatch.php", start + R"(,"chibi_id":1,"pet_id":1,"use_powerup1":0,)"
                                                          R"("use_powerup2":0,"use_powerup3":0,"use_powerup4":0})")
                      .status,
                  200);
        char nonce[33];
        // The letter n and 31 zero-padded digits make 32 characters, which with the terminating
        // zero fill the 33 bytes exactly. The counter rises with every match, so no two matches in
        // a test share a nonce.
        std::snprintf(nonce, sizeof nonce, "n%031d", ++nonces_);
        // The closing request is built by the game's own code with the harness's salt, so the real
        // server checks it as it would a request from the client.
        const KEPRequestPlan end = KEPRequests::endMatch(KEPIdentity{token, 0}, {"win", 1, 1, 1, score, 0},
                                                         ServerHarness::kSalt, nonce);
        ASSERT_EQ(server.post("/endmatch.php", end.body).status, 200);
    }

    /// The client signed in with `token`, talking to `serverUrl` and the graph at `graphUrl`.
    void signIn(const std::string& token, const std::string& serverUrl, const std::string& graphUrl) {
        KEPConnect* connect = KEPConnect::singleton();
        // A test may sign in several times; the reset keeps the previous player and mode from
        // carrying over.
        connect->resetState();
        // Only the two addresses differ from the harness's deployment; everything else in it stays
        // as the server expects.
        DeploymentConfig config = server.deployment();
        config.serverUrl = serverUrl;
        config.graphUrl = graphUrl;
        connect->setDeployment(config);
        connect->reqLoginByFacebook(token); // offline: only keeps the token
        // Going online comes after the login, so that the login itself sends nothing and
        // requests() lists just what the strip asks for.
        connect->setMode(KEPConnect::kOnline);
    }
    /// A strip for region 1, level 1 alone over a plain background, downloading.
    KEPFBLeaderboard* open() {
        // Drops the scene of an earlier open() in the same test, so just one strip is ever
        // running.
        Director::instance().reset();
        engine.launch([this] {
            auto scene = Scene::create();
            scene->addChild(LayerColor::create(Color4B(250, 232, 222, 255)));
            // The strip is made inside the launch callback and kept in the member, which is what
            // lets the download below start on a strip that is already in the scene.
            strip = KEPFBLeaderboard::createByData(1, 1);
            scene->addChild(strip, 1);
            return scene;
        });
        strip->downloadFriends();
        // The pointer is borrowed: the strip member and the scene own the object, and the next
        // open() replaces it.
        return strip.get();
    }
    /// Frames until `done`, at most 20 s of real time (replies take real time).
    bool stepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Replies reach the strip through the frame, when the director delivers them, so
            // waiting without stepping would never finish. The short sleep leaves the server
            // threads time to answer.
            engine.step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool settle() { return stepUntil([&] { return !strip->isDownloading(); }); }

    /// "picture score" of each of the strip's slots: the generic picture, or a kept picture
    /// by its file name.
    std::vector<std::string> slotsShown() const {
        std::vector<std::string> out;
        // No strip gives an empty list, which is different from a strip full of generic slots.
        if (!strip->getStrip()) return out;
        std::string picture;
        // This relies on the order of the children: a slot's sprite comes before its label. The
        // sprite's picture is remembered until the label completes the entry, so pic1.png followed
        // by a label 1200 gives "pic1.png 1200".
        for (const auto& child : strip->getStrip()->getContainer()->getChildren()) {
            if (auto* l = dynamic_cast<Label*>(child.get())) {
                out.push_back(picture + " " + l->getString());
            } else if (auto* s = dynamic_cast<Sprite*>(child.get())) {
                picture = s->getPictureName() == kGeneric ? "generic" : s->getSpriteFrame()->texture()->name();
            }
        }
        return out;
    }
    static std::vector<std::string> generic(size_t from) {
        // The slots from index `from` to the end. With ten slots generic(3) gives seven entries
        // "generic 0".
        return std::vector<std::string>(KEPFBLeaderboard::kMaxFriends - from, "generic 0");
    }
    /// The requests sent, each as its address without the host.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (auto& line : log.lines()) {
            if (line.rfind("REQUEST:", 0) != 0) continue;
            // Skips the two slashes after the scheme, then takes the next slash as the start of
            // the path, so the port, which changes from run to run, drops out. A line without a
            // path is kept whole.
            const size_t path = line.find('/', line.find("//") + 2);
            out.push_back(path == std::string::npos ? line : line.substr(path));
        }
        return out;
    }
    bool logged(const std::string& text) const {
        for (auto& line : log.lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    /// The picture files in the writable directory.
    std::set<std::string> pictures() const {
        std::set<std::string> out;
        // Goes by the name's first three letters, so the other files the engine keeps in this
        // directory are left out.
        for (auto& e : std::filesystem::directory_iterator(engine.dir().path()))
            if (e.path().filename().string().rfind("pic", 0) == 0) out.insert(e.path().filename().string());
        return out;
    }

    static ServerHarness::Setup closingSetup() {
        ServerHarness::Setup setup;
        setup.keepAliveRequests = 1;
        return setup;
    }

    ServerHarness server{closingSetup()};
    TestServer graph;
    HeadlessEngine engine; // after the servers: its settings file and folders are the game's
    LogCapture log;
    // Declared after the engine and the servers, so it is released before them.
    RefPtr<KEPFBLeaderboard> strip;
    int nonces_ = 0;
};

// The friends are listed by id but their scores are 900, 1200 and 300, so the expected order
// Chloe, Bruno, Dario shows that slots follow the score and not the friend list.
TEST_F(FriendsStrip, ThreeFriendsThenSevenGenericSlots) {
    server.verifier.friends[kAdaToken] = {"100002", "100003", "100004"};
    playLevelOne("plumette-dev-token-bruno", "100002", "Bruno Pip", 900);
    playLevelOne("plumette-dev-token-chloe", "100003", "Chloe Fern", 1200);
    playLevelOne("plumette-dev-token-dario", "100004", "Dario Moss", 300);
    signIn(kAdaToken, server.url(), graph.url("/dev/graph"));
    KEPFBLeaderboard* s = open();
    EXPECT_EQ(s->getLevelId(), 1);
    ASSERT_TRUE(settle());

    const std::string location = "/picture?type=large&redirect=false&width=64&height=64";
    // The exact sequence counts: one score request, then all three locations, then all three
    // pictures, each group in the order of the scores.
    EXPECT_EQ(requests(), (std::vector<std::string>{
                              "/highscore.php", "/dev/graph/v2.2/100003" + location, "/dev/graph/v2.2/100002" + location,
                              "/dev/graph/v2.2/100004" + location, "/dev/graph/pictures/100003.png",
                              "/dev/graph/pictures/100002.png", "/dev/graph/pictures/100004.png"}));
    std::vector<std::string> shown{"pic1.png 1200", "pic2.png 900", "pic3.png 300"};
    const auto rest = generic(3);
    shown.insert(shown.end(), rest.begin(), rest.end());
    EXPECT_EQ(slotsShown(), shown);
    EXPECT_EQ(pictures(), (std::set<std::string>{"pic1.png", "pic2.png", "pic3.png"}));
    httplib::Client direct(graph.url(""));
    // The file has to equal the picture byte for byte, which also proves that the first slot got
    // the best friend's picture and not another's.
    EXPECT_EQ(engine.dir().read("pic1.png"), direct.Get("/dev/graph/pictures/100003.png")->body) << "Chloe's picture";
    EXPECT_TRUE(logged("pic3.png downloaded!!!"));

    ScrollView* view = s->getStrip();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), Size(478, 118));
    EXPECT_EQ(view->getPosition(), Vec2(117, 0));
    // The container is wider than the view, 800 against 478, so the ten slots can only be seen by
    // scrolling sideways.
    EXPECT_EQ(view->getContainerSize(), Size(800, 118));
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::Horizontal);
}

// The friend exists but has played no match, so the server has no row for her. The strip then ends
// after the one score request without turning to the graph.
TEST_F(FriendsStrip, NoScoresOnTheLevelShowNoStrip) {
    server.verifier.friends[kAdaToken] = {"100002"};
    signIn(kAdaToken, server.url(), graph.url("/dev/graph"));
    KEPFBLeaderboard* s = open();
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests(), std::vector<std::string>{"/highscore.php"});
    EXPECT_EQ(s->getStrip(), nullptr);

    // Nor does a player without a Facebook token ask anybody.
    signIn("", server.url(), graph.url("/dev/graph"));
    // requests() reads the log, so the request of the first half must be cleared before checking
    // that the second sends none.
    log.clear();
    s = open();
    // No frame has run since open(), so the download must have ended within the call itself.
    EXPECT_FALSE(s->isDownloading());
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(s->getStrip(), nullptr);
}

TEST_F(FriendsStrip, TwelveFriendsOnlyTheTopTenAreAskedFor) {
    AnyGraph any;
    // Friend i has id 200000 + i and 100 * i points, so the last one added is the best: friend 12
    // with 1200.
    for (int i = 1; i <= 12; ++i) {
        const std::string id = std::to_string(200000 + i);
        server.verifier.friends[kAdaToken].push_back(id);
        playLevelOne("token-" + id, id, "Friend " + std::to_string(i), 100 * i);
    }
    signIn(kAdaToken, server.url(), any.base());
    open();
    ASSERT_TRUE(settle());
    std::vector<std::string> askedIds, shown;
    // Ids 200012 down to 200003; friends 1 and 2, with 100 and 200 points, fall out.
    for (int i = 12; i >= 3; --i) askedIds.push_back(std::to_string(200000 + i));
    // Slot n shows 100 * (13 - n) points: 1200 in slot 1, 300 in slot 10.
    for (int n = 1; n <= 10; ++n) shown.push_back("pic" + std::to_string(n) + ".png " + std::to_string(100 * (13 - n)));
    EXPECT_EQ(any.asked, askedIds) << "the server sends the best first";
    EXPECT_EQ(any.downloads.size(), 10u);
    EXPECT_EQ(slotsShown(), shown);
    std::set<std::string> files;
    for (int n = 1; n <= 10; ++n) files.insert("pic" + std::to_string(n) + ".png");
    EXPECT_EQ(pictures(), files);
}

TEST_F(FriendsStrip, UnfitRepliesEndQuietlyOrAreSkipped) {
    AnyGraph any;
    FixedScores scores;
    const std::string good = board({row("Ada", 50, "1"), row("Bruno", 40, "2")});
    std::vector<std::string> twoThenGeneric{"pic1.png 50", "pic2.png 40"};
    const auto rest = generic(2);
    twoThenGeneric.insert(twoThenGeneric.end(), rest.begin(), rest.end());
    // Of the seven rows in the malformed case five are unfit (no id, a number as name, a bare
    // text, null, a list as score), which leaves two to ask for. In the location cases two good
    // rows lead to just one request, because the first unfit location ends the whole download. The
    // overlong location is blanks before a valid {}, so its length is its main fault.
    struct Case {
        const char* what;
        int status;
        std::string scoresBody;
        std::string locationBody; ///< "" = the graph's usual answer
        std::vector<std::string> shown;
        const char* logLine;
        size_t asked; ///< picture locations asked
    } cases[] = {
        {"scores not JSON", 200, "<html>busy</html>", "", {}, "Buffer:<html>busy</html>", 0},
        {"scores refused", 500, R"({"code":500})", "", {}, "error buffer: HTTP 500", 0},
        {"scores too long", 200, board({row(std::string(70 * 1024, 'x'), 1, "1")}), "", {}, "response failed", 0},
        {"empty leaderboards", 200, board({}), "", {}, "", 0},
        {"leaderboards an object", 200, R"({"code":200,"leaderboards":{"fbname":"A"}})", "", {}, "", 0},
        {"malformed rows skipped", 200,
         board({R"({"fbname":"Ada","score":50})", row("Ada", 50, "1"), R"({"fbname":7,"score":"1","facebook_id":"9"})",
                R"("text")", "null", R"({"fbname":"X","score":["1"],"facebook_id":"9"})", row("Bruno", 40, "2")}),
         "", twoThenGeneric, "leaderboards: 5 malformed rows skipped", 2},
        {"location not JSON", 200, good, "<html>", {}, "Read JSON fail!", 1},
        {"location too long", 200, good, std::string(70 * 1024, ' ') + "{}", {}, "response failed", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pictures of an earlier case are removed so that a later one cannot pass on files it did
        // not fetch.
        for (const std::string& p : pictures()) std::filesystem::remove(engine.dir().file(p));
        scores.status = c.status;
        scores.body = c.scoresBody;
        any.locationBody = c.locationBody;
        any.asked.clear();
        log.clear();
        signIn(kAdaToken, scores.server.url(""), any.base());
        KEPFBLeaderboard* s = open();
        ASSERT_TRUE(settle());
        EXPECT_EQ(slotsShown(), c.shown);
        EXPECT_EQ(s->getStrip() != nullptr, !c.shown.empty());
        // An empty logLine means that the case expects no particular line, and the check is passed
        // over.
        EXPECT_TRUE(!*c.logLine || logged(c.logLine)) << c.logLine;
        EXPECT_EQ(any.asked.size(), c.asked);
    }
}

TEST_F(FriendsStrip, TheTokenIsEscapedInTheBodyAndMaskedInTheLog) {
    // The quote and the backslash both need escaping in JSON; put in raw, they would break the
    // body or change the token.
    const std::string token = R"(tok"en\ ada)";
    server.verifier.users[token] = {"100001", "Ada Plum"};
    server.verifier.friends[token] = {"100002"};
    playLevelOne("plumette-dev-token-bruno", "100002", "Bruno Pip", 700);
    signIn(token, server.url(), graph.url("/dev/graph"));
    open();
    ASSERT_TRUE(settle());
    ASSERT_FALSE(slotsShown().empty()) << "the server read the token the body carried";
    EXPECT_EQ(slotsShown().front(), "pic1.png 700");
    // The log entry spans two lines, hence the line break inside the raw string; the rest of the
    // body must appear as sent, with the token alone masked.
    EXPECT_TRUE(logged(R"(POST:
{"method":"fb","token":")" + maskSecret(token) + R"(","level_complete":"1"})"));
    // The tail of the token is looked for in both spellings, as it is and with the backslash
    // doubled by JSON, since either would give it away.
    EXPECT_FALSE(logged("en\\ ada"));
    EXPECT_FALSE(logged("en\\\\ ada"));
}

TEST_F(FriendsStrip, PictureFilesAreOursAndOnlyPicturesAreKept) {
    AnyGraph any;
    FixedScores scores;
    // The file name comes from the slot number, and the address decides only the extension: .JPEG
    // becomes jpg, while gif, sh and php end as png. For d.php the .jpg in the query does not
    // count, as just the path is looked at.
    struct Case {
        std::string url; ///< what the graph names as the picture's address
        const char* shown;
    } cases[] = {
        {any.server.url("/p/a.png"), "pic1.png"},
        {any.server.url("/p/b.JPEG"), "pic2.jpg"},
        {any.server.url("/p/c.gif"), "pic3.png"},
        {any.server.url("/p/x/../../../evil.sh"), "pic4.png"},
        {any.server.url("/p/d.php?name=../../evil.jpg"), "pic5.png"},
        {any.server.url("/p/bad.png"), "generic"}, // an error page is no picture
        {"file:///etc/hostname", "generic"},
        {"", "generic"},
    };
    std::vector<std::string> rows, expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = std::to_string(i + 1);
        any.urls[id] = cases[i].url;
        // Scores rise from 0 to 7 in row order, and the expected slots keep that order: the strip
        // shows rows as the reply lists them and does not sort them.
        rows.push_back(row("F" + id, int(i), id));
        expected.push_back(std::string(cases[i].shown) + " " + std::to_string(i));
    }
    const auto rest = generic(std::size(cases));
    expected.insert(expected.end(), rest.begin(), rest.end());
    scores.body = board(rows);
    // A picture kept by an earlier visit under a slot's name is not that friend's.
    engine.dir().write("pic6.png", devservices::PngPicture::generate(0xFF0000, 64));
    signIn(kAdaToken, scores.server.url(""), any.base());
    open();
    ASSERT_TRUE(settle());
    EXPECT_EQ(slotsShown(), expected);
    // Eight addresses are named, but the last two never reach the server. The error page does
    // count, as it was asked for and only then turned down.
    EXPECT_EQ(any.downloads.size(), 6u) << "only web addresses are asked";
    // pic6.png is the file written before the visit; slot 6 got the error page, so it shows the
    // generic picture though a file of that name is there.
    EXPECT_EQ(pictures(), (std::set<std::string>{"pic1.png", "pic2.jpg", "pic3.png", "pic4.png", "pic5.png", "pic6.png"}));
    EXPECT_FALSE(std::filesystem::exists(engine.dir().file("evil.sh")));
    EXPECT_FALSE(std::filesystem::exists(engine.dir().file("evil.jpg")));
}

TEST_F(FriendsStrip, AStripThatGoesAwayMidDownloadGetsNoReply) {
    struct Case {
        const char* what;
        bool keepHandle; ///< the test holds the strip after it left the tree
    } cases[] = {{"the preparation is left", false}, {"the strip is taken off", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh servers for each case, so the gate's counts start at zero and the gate is closed
        // again.
        AnyGraph any;
        FixedScores scores;
        any.urls["1"] = any.server.url("/slow/a.png");
        scores.body = board({row("Ada", 50, "1")});
        signIn(kAdaToken, scores.server.url(""), any.base());
        open();
        // The zero wait makes this a mere look at the gate, with frames stepped in between; a
        // blocking wait would stop the very frames that send the request.
        ASSERT_TRUE(stepUntil([&] { return any.gate.waitForArrivals(1, 0ms); })) << "the picture is on its way";
        RefPtr<KEPFBLeaderboard> held = c.keepHandle ? strip : nullptr;
        if (c.keepHandle) strip->removeFromParent();
        else Director::instance().replaceScene(Scene::create());
        // Without this the member would keep the strip alive in the first case, and leaving the
        // scene would not destroy it.
        strip.reset();
        engine.step(3);
        // The server still holds the picture at this point, so nothing outstanding means that the
        // request was cancelled and not answered.
        EXPECT_EQ(HttpClient::instance().outstanding(), 0u);
        EXPECT_FALSE(held && held->isDownloading());
        any.gate.open();
        // Waits until the handler is past the gate, so the late reply really is sent before the
        // checks below.
        ASSERT_TRUE(stepUntil([&] { return any.gate.left() == 1; }));
        // One more round trip on the same client: the earlier reply has come in meanwhile.
        bool probed = false;
        HttpRequest probe;
        probe.url = any.server.url("/probe.png");
        HttpClient::instance().send(probe, [&](const HttpResponse&) { probed = true; });
        ASSERT_TRUE(stepUntil([&] { return probed; }));
        engine.step(3);
        EXPECT_FALSE(logged("downloaded!!!"));
        EXPECT_TRUE(pictures().empty());
        EXPECT_FALSE(held && held->getStrip());
    }
}

} // namespace
} // namespace engine::test
