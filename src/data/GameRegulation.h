// The game's rules as the rules table gives them: each stat's starting value,
// growth per level and level-up cost base, the highest level, and the
// present's bonus and frequency.
#pragma once

struct GameRegulation {
    int HornInitialValue = 0;
    int HornGrowthValue = 0;
    int HornGrowthCost = 0;
    int HornGrowthRisingCost = 0;
    int PhysicalInitialValue = 0;
    int PhysicalGrowthValue = 0;
    int PhysicalGrowthCost = 0;
    int PhysicalGrowthRisingCost = 0;
    int FightingInitialValue = 0;
    int FightingGrowthValue = 0;
    int FightingGrowthCost = 0;
    int FightingGrowthRisingCost = 0;
    int MaxLevel = 0;
    float RewardsBonus = 0;
    int BonusFrequency = 0;
    int CoinInitialValue = 0;
};
