#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

struct EnemyWave {
    List<Shared<CharacterModel>> EnemyCharacters;

    static void Describe(TypeBuilder<EnemyWave>& type);
};

/// Who fights whom, and the seed: with the commands, all that a battle depends on.
struct Encounter {
    int64_t RandomSeed = 0;
    /// The leader first. These are the roster's own objects, except for a loan and after a load from storage.
    List<Shared<CharacterModel>> PlayerCharacters;
    List<EnemyWave> EnemyWaves;
    List<int32_t> PlayerCharacterXpBeforeBattle;
    List<int32_t> PlayerCharacterLevelBeforeBattle;
    int32_t HealthMultiplier = 1;
    bool FullEnergy = false;

    void SavePlayerTeamXpAndLevel();
    int32_t MaxSimultaneousEnemies() const;
    /// What all enemies of all waves are worth.
    int32_t CalculateBattleXP(const IContentManager& content) const;

    static void Describe(TypeBuilder<Encounter>& type);
};

}  // namespace Velmora::Model
