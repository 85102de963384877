// Broken content must not stop the game: a corrupt picture, a malformed atlas and a missing
// font each log one line, and the match still plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "match/KEPGameScene.h"
#include "platform/FileUtils.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

TEST(ContentFaults, BrokenFilesLogOnceAndTheBoardStillPlays) {
    engine::test::HeadlessEngine e;
    const fs::path root = fs::path(e.dir().path()) / "content";
    fs::create_directories(root);
    // The damage below is done to a copy in the engine's temporary folder, so the content
    // directory that other tests load stays intact.
    fs::copy(fs::path(PLUMETTE_CONTENT_DIR) / "android", root / "android", fs::copy_options::recursive);
    // trunc empties the copied file before the text goes in, and the temporary stream closes at
    // the end of the statement, so the broken file is on disk before setResourceRoot points the
    // engine at it.
    std::ofstream(root / "android/UI/gamefield/battle_bg_1.png", std::ios::trunc) << "not a picture";
    std::ofstream(root / "android/puff.plist", std::ios::trunc) << "<plist><dict><key>frames</key>";
    fs::remove(root / "android/fonts/aklatan.ttf");
    engine::FileUtils::instance().setResourceRoot(root.string());

    engine::test::LogCapture log;
    MATCH_PARAMS params;
    params.petId = 1;
    params.monsterId = 1;
    e.launch([params]() mutable { return KEPGameScene::scene(&params); });
    e.advance(4.0f, true); // the countdown
    // Counts the log lines that contain the name; expecting exactly 1 fails both on a fault that
    // is not logged and on one that is logged again later.
    auto linesNaming = [&](const std::string& name) {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [&](const std::string& l) { return l.find(name) != std::string::npos; });
    };
    EXPECT_EQ(linesNaming("battle_bg_1.png"), 1);
    EXPECT_EQ(linesNaming("puff.plist"), 1);
    EXPECT_EQ(linesNaming("aklatan.ttf"), 1);

    KEPGameScene* host = nullptr;
    engine::Director::instance().getRunningScene()->walk([&](engine::Node* n) {
        if (!host) host = dynamic_cast<KEPGameScene*>(n);
    });
    ASSERT_NE(host, nullptr);
    KEPBoardNode* board = host->getBoard();
    for (int page = 0; page < 6; ++page) { // the first match's tutorial pages
        e.touchDown({320, 480});
        e.touchUp({320, 480});
    }
    // Seven cells, each one step from the last, straight or diagonal, from (0, 6) to (1, 5) and on
    // to (4, 1) and (4, 0); removedCount() must therefore read 7.
    const BoardRules::Cell path[] = {{0, 6}, {1, 5}, {2, 4}, {3, 3}, {4, 2}, {4, 1}, {4, 0}}; // the tutorial chain
    e.touchDown(board->convertCoordToScenePos(path[0].x, path[0].y));
    for (auto c : path) e.touchMove(board->convertCoordToScenePos(c.x, c.y));
    e.touchUp(board->convertCoordToScenePos(4, 0));
    EXPECT_EQ(host->getBoard()->removedCount(), 7);
    e.advance(3.0f, true); // the light lands and the monster reacts
    EXPECT_GT(host->getBattle()->getScore(), 0);
}
