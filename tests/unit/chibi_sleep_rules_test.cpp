// The rules of the chibi selection and the revive apart from their screens: the countdown
// text and bar, the selection's intro voices and sleep view, the revive's marks, cost and
// reset order, the reset request and its reply, the design-point placement and the
// foreground notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ForegroundNotice.h"
#include "progression/ChibiReset.h"
#include "progression/ChibiSelection.h"
#include "progression/DesignPlacement.h"
#include "progression/ReviveMarks.h"
#include "progression/SleepCountdown.h"

namespace {

// Seconds are padded to two digits, while the minutes simply get a 0 in front: 65 s reads 01:05
// and 600 s, ten minutes, reads 010:00. Negative time reads as zero.
TEST(SleepCountdown, TextIsMinutesAndTwoDigitSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{65, "01:05"}, {420, "07:00"}, {600, "010:00"}, {0, "00:00"}, {9, "00:09"},
                 {10, "00:10"}, {59, "00:59"}, {119, "01:59"}, {-4, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(SleepCountdown::text(c.seconds), c.text) << c.seconds;
}

// The fraction is dropped: 4 of 420 is 0.95 % and shows 0, 5 of 420 is 1.19 % and shows 1. A
// maximum of 0 or less counts as full, which also keeps it from being a divisor.
TEST(SleepCountdown, PercentageIsHeldToTheBar) {
    const struct {
        int value, maximum, percent;
    } cases[] = {{420, 420, 100}, {210, 420, 50}, {0, 420, 0},   {600, 420, 100}, // above the maximum: full
                 {4, 420, 0},     {5, 420, 1},    {-3, 420, 0},  {7, 0, 100},     {0, -1, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(SleepCountdown::percentage(c.value, c.maximum), c.percent) << c.value << " of " << c.maximum;
}

// The taps run in order on one object, so each result depends on those before it. Chibi 3 is given
// at construction and counts as heard; 5 plays on its first tap and stays silent on its second.
TEST(ChibiSelection, EachIntroPlaysOncePerVisitAndTheReceivedChibiHasHadHers) {
    ChibiSelection selection(3);
    EXPECT_EQ(selection.selected(), 3);
    const struct {
        int tapped;
        bool intro;
    } taps[] = {{3, false}, {5, true}, {3, false}, {5, false}, {9, true}, {0, false}, {10, false}};
    for (const auto& t : taps) EXPECT_EQ(selection.select(t.tapped), t.intro) << "chibi " << t.tapped;
    EXPECT_EQ(selection.selected(), 9) << "ids outside 1..9 change nothing";
}

// Only a sleep above 0 counts as sleeping; 0 and a negative value both mean awake. Choose and
// revive are never shown together.
TEST(ChibiSelection, TheSelectedChibisSleepDecidesChooseOrRevive) {
    const struct {
        int sleep;
        bool choose, revive, panel, countdown;
    } cases[] = {{0, true, false, false, false}, {1, false, true, true, true}, {420, false, true, true, true},
                 {-2, true, false, false, false}};
    for (const auto& c : cases) {
        const ChibiSelection::SelectedView v = ChibiSelection::viewFor(c.sleep);
        EXPECT_EQ(v.chooseShown, c.choose) << c.sleep;
        EXPECT_EQ(v.reviveShown, c.revive) << c.sleep;
        EXPECT_EQ(v.panelShown, c.panel) << c.sleep;
        EXPECT_EQ(ChibiSelection::countdownShown(c.sleep), c.countdown) << c.sleep;
    }
}

TEST(ChibiSelection, AbilityLineCrownAndMatchCount) {
    EXPECT_EQ(ChibiSelection::abilityText("Add beads score 10%", 5), "Add beads score 10%\nuse: 5x");
    EXPECT_EQ(ChibiSelection::matchCountKey(3), "NUM_CHIBI3");
    EXPECT_EQ(ChibiSelection::crownZ(4), 7);
    EXPECT_EQ(ChibiSelection::crownZ(5), 9);
    // The expected x is 10 + 100 / 2 = 60 for the last argument 1 and 10 + 100 = 110 for 2.
    const engine::Vec2 k1 = ChibiSelection::crownPosition({10, 780}, {100, 120}, 40, 1);
    EXPECT_FLOAT_EQ(k1.x, 60);
    EXPECT_FLOAT_EQ(k1.y, 880);
    const engine::Vec2 k2 = ChibiSelection::crownPosition({10, 780}, {100, 120}, 40, 2);
    EXPECT_FLOAT_EQ(k2.x, 110);
    EXPECT_FLOAT_EQ(k2.y, 980);
}

// toggle() takes the id and the remaining sleep. Five ids are tapped, but only 5 and 9 keep a
// mark, so the cost is 2 * 1000.
TEST(ReviveMarks, OnlySleepingChibisAreMarkedAndEachCostsAThousand) {
    ReviveMarks marks;
    marks.toggle(2, 0); // awake: not marked
    marks.toggle(5, 100);
    marks.toggle(9, 420);
    marks.toggle(7, 30);
    marks.toggle(7, 30); // tapped again: unmarked
    // This id comes with a sleep of 50 and must still appear neither in the reset order nor in the
    // cost.
    marks.toggle(12, 50);
    EXPECT_EQ(marks.resetOrder(), (std::vector<int>{5, 9})) << "the scene takes them from the end: 9 first";
    EXPECT_EQ(marks.cost(), 2000);
    const struct {
        int gold;
        ReviveMarks::WakeUp does;
    } cases[] = {{1999, ReviveMarks::WakeUp::OpenCoinStore}, {2000, ReviveMarks::WakeUp::Reset},
                 {99999, ReviveMarks::WakeUp::Reset}};
    // Gold equal to the cost is enough; one coin less opens the coin store instead.
    for (const auto& c : cases) EXPECT_EQ(marks.wakeUp(c.gold), c.does) << c.gold;
    // With no marks the button's action leaves the scene, even at 0 gold, rather than sending a
    // reset for nobody.
    EXPECT_EQ(ReviveMarks().wakeUp(0), ReviveMarks::WakeUp::PopScene) << "nothing marked";
    EXPECT_FALSE(ReviveMarks().wakeUpEnabled());
}

TEST(ReviveMarks, AChibiWhoWakesByHerselfLosesHerMark) {
    ReviveMarks marks;
    marks.toggle(4, 2);
    marks.toggle(6, 300);
    // refresh() asks the callback for the current sleep of a chibi. Chibi 4 now reports 0 and
    // loses her mark; 6 reports 299 and keeps hers, so the cost falls to 1000.
    marks.refresh([](int id) { return id == 4 ? 0 : 299; });
    EXPECT_FALSE(marks.isMarked(4));
    EXPECT_TRUE(marks.isMarked(6));
    EXPECT_EQ(marks.cost(), 1000);
}

// Sleep outranks the mark: an awake chibi shows no crown even if still marked. For a sleeping one
// the crown takes the place of the countdown, so the two never show at once.
TEST(ReviveMarks, WhatAButtonShows) {
    const struct {
        int sleep;
        bool marked, tappable, crown, countdown;
    } cases[] = {{0, false, false, false, false}, {0, true, false, false, false},
                 {60, false, true, false, true},   {60, true, true, true, false}};
    for (const auto& c : cases) {
        const ReviveMarks::ChibiView v = ReviveMarks::viewFor(c.sleep, c.marked);
        EXPECT_EQ(v.tappable, c.tappable);
        EXPECT_EQ(v.crown, c.crown);
        EXPECT_EQ(v.countdown, c.countdown);
    }
}

TEST(ChibiReset, RequestBodiesForBothIdentities) {
    // An empty token selects the guest form with guest_id; the request below has a token and is
    // sent as fb without any guest id.
    const KEPRequestPlan guest = ChibiReset::request({"", 4242}, 7);
    EXPECT_EQ(guest.method, engine::HttpRequest::Method::Post);
    EXPECT_EQ(guest.path, "/reset.php");
    // The body is compared as a whole string, so the order of the keys and the quotes around the
    // numbers are part of the expectation.
    EXPECT_EQ(guest.body, R"({"method":"guest","guest_id":"4242","chibi_id":"7"})");
    const KEPRequestPlan fb = ChibiReset::request({"tok-secret-123", 0}, 3);
    EXPECT_EQ(fb.body, R"({"method":"fb","token":"tok-secret-123","chibi_id":"3"})");
    // The body has to carry the token, so the log uses a separate text, which must not contain it.
    EXPECT_EQ(fb.logBody.find("tok-secret-123"), std::string::npos) << fb.logBody;
}

// The code must be the number 200: the string "200" or a missing code is Refused. A body that is
// not a JSON object, such as HTML or an array, is Unreadable, and a request that did not arrive is
// NoReply.
TEST(ChibiReset, OnlyCode200IsAReset) {
    using O = ChibiReset::Outcome;
    const struct {
        bool arrived;
        const char* body;
        O outcome;
    } cases[] = {{true, R"({"code":200,"player":{"gold":"3000"}})", O::Reset},
                 {true, R"({"code":409,"err_msg":"chibi is awake"})", O::Refused},
                 {true, R"({"code":"200"})", O::Refused},
                 {true, R"({"err_msg":"x"})", O::Refused},
                 {true, "<html>502</html>", O::Unreadable},
                 {true, "[200]", O::Unreadable},
                 {false, "", O::NoReply}};
    for (const auto& c : cases) {
        engine::HttpResponse r;
        r.succeeded = c.arrived;
        r.body = c.body;
        EXPECT_EQ(ChibiReset::read(r), c.outcome) << c.body;
    }
}

TEST(DesignPlacement, PointsFollowTheWindow) {
    // A point keeps its share of the room left beside the item. On the 640 wide design screen an
    // item 100 wide leaves 540, so x 270 is half way; in a 320 wide window the item is 50 wide,
    // leaves 270, and lands at 135. In the third row the 40 wide item grows to 45, giving 100 /
    // 600 * 675 = 112.5.
    const struct {
        engine::Size window;
        float x, w, expectX, y, h, expectY;
    } cases[] = {
        {{640, 960}, 128, 100, 128, 20, 60, 20},                                   // the design screen itself
        {{320, 480}, 270, 100, 270.0f / 540 * 270, 450, 60, 450.0f / 900 * 450},  // half size, items halved
        {{720, 960}, 100, 40, 100.0f / 600 * (720 - 1.125f * 40), 0, 60, 0},      // wider: s = 0.75 / 0.6667
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(DesignPlacement::x(c.x, c.w, c.window), c.expectX, 0.01f) << c.window.width;
        EXPECT_NEAR(DesignPlacement::y(c.y, c.h, c.window), c.expectY, 0.01f) << c.window.width;
    }
    // The window's aspect is 0.75, as in the third row above, so the expected scale is 2 * 1.125 =
    // 2.25.
    EXPECT_NEAR(DesignPlacement::itemScale({1536, 2048}), 2 * 0.75f / 0.6666667f, 1e-4f);
}

TEST(ForegroundNotice, HooksRunOnEveryNoticeUntilRemovedAlsoFromInsideOne) {
    std::vector<std::string> ran;
    // Declared before the first hook, which captures it by reference. The id is filled in only
    // when the second hook is added, and the first hook reads it when it runs.
    int second = 0;
    const int first = ForegroundNotice::add([&] {
        ran.push_back("first");
        ForegroundNotice::remove(second); // removed before its turn
    });
    second = ForegroundNotice::add([&] { ran.push_back("second"); });
    // Needs its own line before add(), because the hook must know an id that add() returns only
    // after the hook is made.
    int self = 0;
    self = ForegroundNotice::add([&] {
        ran.push_back("self");
        ForegroundNotice::remove(self);
    });
    // The first hook removes the second before its turn, and the third must still run although the
    // list changed during the notice. It then removes itself, so the next notice runs only the
    // first.
    ForegroundNotice::notify();
    ForegroundNotice::notify();
    // Besides being tested, this removal clears the last hook. The hooks refer to locals of this
    // test, so one left registered would refer to dead variables at a later notice.
    ForegroundNotice::remove(first);
    ForegroundNotice::notify();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "self", "first"}));
}

} // namespace
