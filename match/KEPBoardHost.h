// What the board calls on the scene that holds it. The match scene implements it; tests hold
// a board in small hosts of their own.
#pragma once

class KEPBattleScene;

class KEPBoardHost {
public:
    virtual ~KEPBoardHost() = default;
    /// After every damaging removal: the number of beads and the flags the attack carries.
    virtual void playFxParticleBeadToChibi(int count, bool happyTime, bool scoreBoostUsed, bool pink, bool purple) = 0;
    /// Happy time starts (every fourth chain of 6..9 beads; never while it already runs). The
    /// board sets its happy-time flag right after; the host ends it with the board's stopHappyTime().
    virtual void doHappyTime() {}
    /// The battle stage, for the effects of exploding special beads and the freeze; may be none.
    virtual KEPBattleScene* getBattle() const { return nullptr; }
    /// The match's tutorials (the first match's pages, the first bomb's) stop the match clock
    /// while they show (true) and start it again when they close (false).
    virtual void pauseForBombTutorial(bool paused) { (void)paused; }
};
