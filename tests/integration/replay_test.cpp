// Replays end to end: the plumette executable records a bot match against the real game
// server, then plays the bundle back with no server; the digests must be the same line for
// line. One touch changed in the bundle must be caught as a drift at the frame its chain
// would have taken effect, and a damaged bundle is refused before anything starts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "director/Director.h"
#include "integration/ServerHarness.h"
#include "replay/ReplayBundleReader.h"
#include "replay/ReplayRecordCodec.h"
#include "support/TempDir.h"

namespace engine::test {
namespace {

struct ProcessRun {
    int status = -1;
    std::string out, err;
};

/// bin/plumette beside the test program's build tree, run as a child with its output kept.
ProcessRun plumette(const TempDir& dir, const std::vector<std::string>& args) {
    std::error_code ec;
    const auto exe = (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin" / "plumette").string();
    const std::string outFile = dir.file("run.out"), errFile = dir.file("run.err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ProcessRun run;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = dir.read("run.out");
    run.err = dir.read("run.err");
    return run;
}

std::vector<std::string> digestLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("digest ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

std::string boardOf(const std::string& digest) {
    const size_t at = digest.find(" board=") + 7;
    return digest.substr(at, digest.find(' ', at) - at);
}

class Replay : public ::testing::Test {
protected:
    /// One recording for the suite: a whole bot match, a digest at every frame.
    static void SetUpTestSuite() {
        server = new ServerHarness(ServerHarness::Setup{.matchTimeScale = ServerHarness::kSteppedTimeScale});
        dir = new TempDir;
        dir->write("deployment.conf", "PLUMETTE_SERVER_URL=" + server->url() + "\nPLUMETTE_GUEST_TOKEN=" +
                                          ServerHarness::kGuestToken + "\nPLUMETTE_MATCH_SALT=" + ServerHarness::kSalt + "\n");
        dir->write("match.script", "wait-scene KEPGameScene\nautoplay 400\nwait-scene KEPGameOverScene\nwait 1\n");
        recording = new ProcessRun(plumette(*dir, {"--headless", "--match", "1", "1", "--chibi", "3", "--config", dir->file("deployment.conf"),
                                            "--content-dir", PLUMETTE_CONTENT_DIR, "--data-dir", dir->file("data"), "--script",
                                            dir->file("match.script"), "--record", dir->file("match.bundle"), "--digest-every", "1"}));
    }
    static void TearDownTestSuite() {
        delete recording;
        delete dir;
        delete server;
    }

    ProcessRun replay(const std::string& bundle) {
        return plumette(*dir, {"--replay", dir->file(bundle), "--headless", "--config", dir->file("deployment.conf"),
                               "--content-dir", PLUMETTE_CONTENT_DIR, "--data-dir", dir->file("no-packs")});
    }

    static inline ServerHarness* server = nullptr;
    static inline TempDir* dir = nullptr;
    static inline ProcessRun* recording = nullptr;
};

TEST_F(Replay, ABotMatchRecordedReplaysWithTheSameDigestsWithoutTheServer) {
    ASSERT_EQ(recording->status, 0) << recording->err.substr(0, 2000);
    const std::vector<std::string> recorded = digestLines(recording->out);
    ASSERT_GT(recorded.size(), 1000u);
    EXPECT_EQ(recorded.back().find(" hp=- "), std::string::npos);
    EXPECT_EQ(boardOf(recorded.back()).size(), 49u) << recorded.back();
    EXPECT_EQ(recorded.back().find(" score=0 "), std::string::npos) << "the bot scored: " << recorded.back();

    delete server; // the replay has no server to ask
    server = nullptr;
    const ProcessRun played = replay("match.bundle");
    EXPECT_EQ(played.status, 0) << played.err.substr(0, 2000);
    EXPECT_EQ(digestLines(played.out), recorded);
}

TEST_F(Replay, AChangedTouchIsCaughtAsADriftAtTheFrameItsChainTookEffect) {
    ASSERT_EQ(recording->status, 0);
    auto read = ReplayBundleReader::readFile(dir->file("match.bundle"));
    ASSERT_TRUE(read.bundle) << read.error;
    ReplayBundle bundle = std::move(*read.bundle);

    // The first chain drawn once the match clock runs: move where it starts to the mirrored cell.
    const std::vector<std::string> recorded = digestLines(recording->out);
    uint32_t clockRuns = 0;
    for (const auto& line : recorded) {
        if (line.find(" clock=0 ") == std::string::npos && line.find(" clock=-") == std::string::npos) {
            clockRuns = uint32_t(std::stoul(line.substr(13)));
            break;
        }
    }
    ASSERT_GT(clockRuns, 0u);
    auto began = std::find_if(bundle.inputs.begin(), bundle.inputs.end(), [&](const ReplayBundle::Input& in) {
        return in.frame >= clockRuns && in.kind == Director::InputEvent::Began;
    });
    ASSERT_NE(began, bundle.inputs.end());
    began->x = 640 - began->x;
    // In the recording, the board first changed after that touch at this frame; the replay's
    // board cannot match there.
    std::string expectedFrame;
    for (size_t i = began->frame; i < recorded.size(); ++i) {
        if (boardOf(recorded[i]) != boardOf(recorded[i - 1])) {
            expectedFrame = std::to_string(i + 1); // recorded[i] is the digest after frame i+1 ran
            break;
        }
    }
    ASSERT_FALSE(expectedFrame.empty());
    dir->write("changed.bundle", ReplayRecordCodec::encode(bundle));

    const ProcessRun played = replay("changed.bundle");
    EXPECT_EQ(played.status, 3) << played.err.substr(0, 2000);
    EXPECT_NE(played.err.find("replay drift at frame " + expectedFrame + ": "), std::string::npos)
        << "touch at frame " << began->frame << "\n" << played.err.substr(0, 2000);
}

TEST_F(Replay, ADamagedBundleIsRefusedWithItsReason) {
    ASSERT_EQ(recording->status, 0);
    const std::string whole = dir->read("match.bundle");
    dir->write("cut.bundle", whole.substr(0, whole.size() - 2));
    const ProcessRun played = replay("cut.bundle");
    EXPECT_EQ(played.status, 1);
    EXPECT_NE(played.err.find("not a usable replay bundle: a record length past the end"), std::string::npos) << played.err;
}

} // namespace
} // namespace engine::test
