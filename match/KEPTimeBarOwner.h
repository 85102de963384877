// What the match clock reads and calls on the scene that owns it. The match scene implements
// it; tests can hold a time bar over a bare board and stage.
#pragma once

class KEPBoardNode;
class KEPBattleScene;

class KEPTimeBarOwner {
public:
    virtual ~KEPTimeBarOwner() = default;
    virtual KEPBoardNode* getBoard() const = 0;
    virtual KEPBattleScene* getBattle() const = 0;
    /// Happy time has run its length.
    virtual void stopHappyTime() = 0;
    /// The clock has run out; `win` is the stage's monster-defeated flag.
    virtual void gameOver(bool win) = 0;
};
