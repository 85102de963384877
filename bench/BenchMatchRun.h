// A bot-played match offline on the headless backend, for the benchmarks: a fresh match past
// its countdown, then one frame at a time with the bot's next touch. Its requests succeed at
// once and nothing is sent.
#pragma once

#include <algorithm>
#include <filesystem>

#include "app/GameApplication.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "match/KEPBalancing.h"
#include "match/KEPGameScene.h"
#include "match/KEPMatchBot.h"
#include "match/KEPTimeBar.h"
#include "net/KEPConnect.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/sdl/SdlRenderer.h"

namespace bench {

constexpr float kFrame = 1.0f / 60;
constexpr int kFadeFrames = 36;       // the opening fade
constexpr int kCountdownFrames = 250; // three seconds of countdown and the start after it
constexpr long kSeed = 3;
// Happy time holds the clock: a bot-played match of 60 s can take minutes of game time.
constexpr long kMatchFrameCap = 60L * 900;

class MatchRun {
public:
    MatchRun() {
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(PLUMETTE_CONTENT_DIR);
        dataDir_ = std::filesystem::temp_directory_path() / "plumette-match-bench";
        std::filesystem::create_directories(dataDir_);
        files.setWritablePath(dataDir_.string());
        auto& settings = engine::UserDefault::instance();
        settings.setFilePath((dataDir_ / "settings.txt").string());
        for (const char* key : {"tutorialBombShow", "tutorialGameplayShow", "tutorialMonster", "tutorialResultShow"})
            settings.setBoolForKey(key, true);
        engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
        KEPConnect::singleton()->resetState(); // offline
        KEPRandom::setFixedSeed(kSeed);
        renderer_ = engine::SdlRenderer::createOffscreen(640, 960);
        engine::Director::instance().setRenderer(renderer_.get());
        app_.setFirstSceneFactory([] {
            MATCH_PARAMS params;
            params.monsterId = 3;
            params.petId = 1;
            return KEPGameScene::scene(&params);
        });
        app_.applicationDidFinishLaunching();
        frames(kFadeFrames + kCountdownFrames, false);
    }
    ~MatchRun() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        engine::AudioEngine::setInstance(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void frames(int n, bool draw) {
        for (int i = 0; i < n; ++i) frame(draw);
    }
    /// The bot's next touch, then one frame.
    void frame(bool draw) {
        feedInput();
        engine::Director::instance().mainLoop(kFrame, draw);
    }
    KEPGameScene* match() const {
        KEPGameScene* found = nullptr;
        if (auto* s = engine::Director::instance().getRunningScene())
            s->walk([&](engine::Node* n) {
                if (!found) found = dynamic_cast<KEPGameScene*>(n);
            });
        return found;
    }
    /// The match has run out (or shows its result).
    bool over() const {
        const KEPGameScene* m = match();
        return !m || m->getResult() || (!m->areTouchesEnabled() && m->getTimeBar()->getElapsed() > 0);
    }

private:
    /// One touch a frame: a chain goes down, moves through its cells and lifts; a special bead
    /// or a power-up button is tapped.
    void feedInput() {
        auto& d = engine::Director::instance();
        if (!pending_.empty()) {
            if (next_ == 0) d.queueTouchBegan(0, pending_[0]);
            else d.queueTouchMoved(0, pending_[next_]);
            if (++next_ == pending_.size()) {
                d.queueTouchEnded(0, pending_.back());
                pending_.clear();
            }
            return;
        }
        KEPGameScene* m = match();
        KEPBoardNode* board = m ? m->getBoard() : nullptr;
        if (!board || !m->areTouchesEnabled() || board->isAnyBeadMoving() || board->isBeadMovingByCombo()) return;
        const float left = float(KEPBalancing::singleton()->getGameDuration()) - m->getTimeBar()->getElapsed();
        const KEPMatchBot::Move move = KEPMatchBot::decide(KEPMatchBot::look(*board, left));
        next_ = 0;
        if (move.kind == KEPMatchBot::Move::Kind::PowerUp) {
            const KEPPowerUpButton* b = board->getPowerUpButton(move.powerUp);
            pending_ = {board->convertToWorldSpace(b->getPosition() + b->getButton()->getSpritePosition())};
        } else {
            for (const BoardRules::Cell& c : move.cells)
                pending_.push_back(board->convertToWorldSpace(board->convertCoordToScenePos(c.x, c.y)));
        }
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Renderer> renderer_;
    GameApplication app_;
    std::vector<engine::Vec2> pending_;
    size_t next_ = 0;
};

} // namespace bench
