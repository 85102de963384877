/*
 * Decides whether a simulated result would be accepted and what it earns, using the score, time
 * and monster rules shared with the server. It reads finished, won, score, gameSeconds and
 * monster, so those must be set first.
 */
#include "MatchReferee.h"

#include <cmath>

#include "match/FieldableMonsters.h"
#include "match/ScoreCeiling.h"
#include "server/MatchRewards.h"
#include "server/MatchTiming.h"

void MatchReferee::judge(MatchRecord& r) {
    const SimJob& job = r.job;
    const ScoreCeiling::Setup setup = ScoreCeiling::setupOf(job.chibi, job.pet, kPetLevel, 0);
    // Part seconds are dropped: 59.98 s is judged as 59.
    const auto seconds = static_cast<long long>(std::floor(r.gameSeconds));
    const bool inRange = r.score >= 0 && r.score <= MatchTiming::mostScoreAtAll();
    const bool fits = MatchTiming().judge(0, seconds, r.won, r.score, setup, 0) == MatchTiming::Verdict::Fits;
    // A loss passes whatever the monster.
    const bool monsterFits = !r.won || FieldableMonsters::canField(job.levelIndex(), r.monster, false);
    r.accepted = r.finished && inRange && fits && monsterFits;
    r.coins = r.accepted ? MatchRewards::coins(r.won, job.levelIndex()) : 0;
}
