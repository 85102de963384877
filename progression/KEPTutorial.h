// First-time help: a named set of explanatory pages laid over a scene. Each tap (or the back
// key) shows the next page; after the last one touches and the back key reach the scene again
// and the overlay stays behind, empty. The match's sets also stop and start the match clock.
#pragma once

#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "math/Vec2.h"
#include "nodes/Layer.h"
#include "nodes/Sprite.h"
#include "progression/TutorialProgress.h"

class KEPTutorial : public engine::Layer {
public:
    static engine::RefPtr<KEPTutorial> create();
    /// An overlay showing the set `name` at the origin (the result screen's factory).
    static engine::RefPtr<engine::Node> createShowing(const std::string& name);
    /// The first time only: sets and flushes the settings flag `seenKey` (before showing, so
    /// leaving early still counts as seen), then adds the overlay with the set `name` at the
    /// origin to `parent` at `z`. Null when it was seen already.
    static KEPTutorial* showOnce(engine::Node* parent, const char* seenKey, const std::string& name, int z);
    bool init() override;
    const char* className() const override { return "KEPTutorial"; }

    /// Builds the page set `name` ("worldmap", "regionmap", "gameplay", "bomb", ...) with its
    /// first page showing; `at` is where the "bomb" set shows. A name that is not a set builds
    /// no pages, and the first tap ends the overlay.
    void show(const std::string& name, engine::Vec2 at);

    /// Every tap turns a page; the overlay claims it, so the scene below never sees it.
    bool onTouchBegan(engine::Touch* touch) override;
    /// The back key turns a page like a tap.
    void keyBackClicked() override;

    // For tests and the driver.
    int getPageCount() const { return int(pages_.size()); }
    int getPageIndex() const { return progress_.index(); }
    bool isShowing() const { return !progress_.isEnded(); }
    engine::Node* getPage(int i) const { return i >= 0 && i < getPageCount() ? pages_[size_t(i)].get() : nullptr; }
    /// The moving hand; null until the gameplay set's last page shows.
    engine::Sprite* getHand() const { return hand_.get(); }

private:
    void advance();
    void addHand(engine::Node* page);
    void fadeIn(engine::Node* page);
    void finish(const TutorialProgress::Step& step);
    void resumeMatchClock();

    std::vector<engine::RefPtr<engine::Node>> pages_; ///< in show order
    TutorialProgress progress_;
    engine::RefPtr<engine::Sprite> hand_;
};
