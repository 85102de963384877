/*
 * Lays picture pages over a scene and turns one per touch or back key press. show builds the pages
 * and the matching progress_ together, because the page numbers in each step index pages_. advance
 * then takes the next step from progress_ and carries it out: hide a page, show another, add the
 * moving hand, or end through finish.
 */
#include "progression/KEPTutorial.h"

#include "actions/Actions.h"
#include "match/KEPBoardHost.h"
#include "platform/UserDefault.h"

using engine::RefPtr;
using engine::Vec2;

namespace {
constexpr int kTouchPriority = -999; // ahead of every menu
constexpr const char* kSeenKeys[] = {"tutorialBombShow", "tutorialGameplayShow"};
} // namespace

RefPtr<KEPTutorial> KEPTutorial::create() {
    return engine::createWith<KEPTutorial>([](KEPTutorial& l) { return l.init(); });
}

RefPtr<engine::Node> KEPTutorial::createShowing(const std::string& name) {
    auto tutorial = create();
    if (tutorial) tutorial->show(name, Vec2());
    return tutorial;
}

KEPTutorial* KEPTutorial::showOnce(engine::Node* parent, const char* seenKey, const std::string& name, int z) {
    auto& settings = engine::UserDefault::instance();
    if (settings.getBoolForKey(seenKey, false)) return nullptr;
    settings.setBoolForKey(seenKey, true);
    settings.flush();
    auto tutorial = create();
    if (!tutorial) return nullptr;
    tutorial->show(name, Vec2());
    // The local reference ends on return, so the parent is what keeps the overlay alive; use the
    // returned pointer only while the overlay stays attached.
    parent->addChild(tutorial, z);
    return tutorial.get();
}

bool KEPTutorial::init() {
    if (!Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setClaimsBackKey(true);
    setKeypadEnabled(true);
    return true;
}

void KEPTutorial::show(const std::string& name, Vec2 at) {
    // The hand is a child of a page and leaves the scene with it, so only its reference has to be
    // dropped below.
    for (auto& page : pages_) page->removeFromParent();
    pages_.clear();
    hand_.reset();
    const TutorialPages::Set* set = TutorialPages::find(name);
    progress_ = TutorialProgress(set);
    if (!set) return;
    for (const TutorialPages::Page& entry : set->pages) {
        // An entry without a file still gets an empty node, which keeps page numbers in line with
        // the set's entries.
        RefPtr<engine::Node> page = entry.file ? RefPtr<engine::Node>(engine::Sprite::create(TutorialPages::picturePath(entry.file)))
                                              : engine::Node::create();
        page->setPosition(set->atShowPoint ? at : entry.at);
        // pages_ is empty only on the first pass, since the push comes last in the loop: page 0
        // shows, the rest wait hidden.
        page->setVisible(pages_.empty());
        addChild(page);
        pages_.push_back(page);
    }
    if (set->fadeInFirst && !pages_.empty()) fadeIn(pages_.front().get());
}

void KEPTutorial::fadeIn(engine::Node* page) {
    using namespace engine;
    // Zero opacity first, or the page would be visible during the delay.
    page->setOpacity(0);
    page->runAction(Sequence::create({DelayTime::create(TutorialPages::kFadeInDelay), FadeIn::create(TutorialPages::kFadeInTime)}));
}

bool KEPTutorial::onTouchBegan(engine::Touch*) {
    advance();
    return true;
}

void KEPTutorial::keyBackClicked() { advance(); }

void KEPTutorial::advance() {
    const TutorialProgress::Step step = progress_.advance();
    // getPage gives null for a number out of range, so a step with no page to hide passes through.
    if (engine::Node* page = getPage(step.hide)) page->setVisible(false);
    if (step.ended) return finish(step);
    engine::Node* page = getPage(step.show);
    if (!page) return;
    if (step.addHand) addHand(page);
    page->setVisible(true);
}

void KEPTutorial::addHand(engine::Node* page) {
    using namespace engine;
    const auto& path = TutorialPages::handPath();
    hand_ = Sprite::create(TutorialPages::kHandPicture);
    hand_->setAnchorPoint({0, 0.5f});
    // Legs start at index 1 because the hand already stands on the first point. Each lasts
    // distance divided by speed, keeping one pace: 300 points at speed 150 would take 2 seconds.
    hand_->setPosition(path.front());
    std::vector<RefPtr<FiniteTimeAction>> legs;
    for (size_t i = 1; i < path.size(); ++i)
        legs.push_back(MoveTo::create(path[i].distance(path[i - 1]) / TutorialPages::kHandSpeed, path[i]));
    hand_->runAction(RepeatForever::create(Sequence::create(legs)));
    page->addChild(hand_);
}

void KEPTutorial::finish(const TutorialProgress::Step& step) {
    if (step.resumeClock) resumeMatchClock();
    if (step.markSeen) {
        auto& settings = engine::UserDefault::instance();
        // Both flags are set together, whichever set has just ended.
        for (const char* key : kSeenKeys) settings.setBoolForKey(key, true);
        settings.flush();
    }
    // Later touches and the back key reach the scene again; the overlay stays, empty.
    setTouchEnabled(false);
    setKeypadEnabled(false);
}

void KEPTutorial::resumeMatchClock() {
    // The match scene holds the clock: the overlay's parent for the gameplay set, the board's
    // parent for the bomb set.
    for (engine::Node* n = getParent(); n; n = n->getParent()) {
        // The nearest ancestor that is a board host gets the call; without one, nothing happens.
        if (auto* host = dynamic_cast<KEPBoardHost*>(n)) return host->pauseForBombTutorial(false);
    }
}
