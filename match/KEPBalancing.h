// Every number that decides how a match plays out and what a win is worth. A process-wide
// singleton; the match activates its chibi, pet and dress at the start.
#pragma once

#include <array>
#include <string>
#include <vector>

class KEPBalancing {
public:
    static KEPBalancing* singleton();

    void activateChibiAndPetEffect(int chibi, int pet, int petLevel);
    void activateDressEffect(int dress);
    int getChibiEffect() const { return chibiEffect; }
    std::string getChibiAbilityDesc(int chibi) const;
    std::string getChibiEffectDesc() const { return getChibiAbilityDesc(chibiEffect); }
    int getDressAddTime() const { return dressAddTime; }
    int getDressMultiplier() const { return dressMultiplier; }
    void getDressData(int dress, int& addTime, int& multiplier) const;
    int getDressIdForLoadAnimation(int dress) const;
    int getGameDuration() const;
    int getFreezeDuration() const;
    bool isGetLastAttackChance();
    int getMonsterHP(int monsterId, int region, int level) const;
    void generateRandMonster(int region, bool rareChance);
    int getRandMonster() const { return randMonster; }
    int getBaseDamage(int n) const;
    int getModDamage(int n, bool happyTime, bool scoreBoost, bool red, bool purple) const;
    int getPetMultiplier(int pet, int level) const;
    int getActivatePetMultiplier() const { return getPetMultiplier(activePetId, activePetLevel); }
    int getLevelCoin(int region, int level) const;
    std::string getPetName(int pet) const;

private:
    KEPBalancing();
    void initPetMultiplier();

    int chibiEffect = 0;
    int activePetId = 0;
    int activePetLevel = 0;
    int dressAddTime = 0;
    int dressMultiplier = 0;
    bool lastAttackUsed = false;
    int randMonster = 0;
    std::vector<std::array<int, 6>> petMultiplierTable; ///< pet id 0..100 x level 0..5, percent
};
