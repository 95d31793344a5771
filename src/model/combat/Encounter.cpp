/*
 * Holds the line-up of a battle and answers questions about it: the player's progress before the
 * fight, the size of the largest wave and the experience that the enemies are worth.
 */
#include "model/combat/Encounter.h"

#include "core/types/Describe.h"
#include "model/character/CharacterModel.h"
#include "model/content/ProgressionTables.h"

namespace Velmora::Model {

DESCRIBE(EnemyWave) {
    type.FIELDS(EnemyCharacters);
}

DESCRIBE(Encounter) {
    type.FIELDS(RandomSeed, PlayerCharacters, EnemyWaves, PlayerCharacterXpBeforeBattle,
                PlayerCharacterLevelBeforeBattle, HealthMultiplier, FullEnergy);
}

// Both lists follow the order of `PlayerCharacters`, so entry i belongs to character i. Must run
// before `AddXp`, which changes the values being saved.
void Encounter::SavePlayerTeamXpAndLevel() {
    PlayerCharacterXpBeforeBattle =
        PlayerCharacters.Select([](const auto& own) { return own->Progression->CurrentLevelXP; });
    PlayerCharacterLevelBeforeBattle = PlayerCharacters.Select([](const auto& own) { return own->Progression->Level; });
}

// Waves of 2, 4 and 3 enemies give 4; no waves give 0.
int32_t Encounter::MaxSimultaneousEnemies() const {
    int32_t most = 0;
    for (const EnemyWave& wave : EnemyWaves) most = std::max(most, wave.EnemyCharacters.Count());
    return most;
}

int32_t Encounter::CalculateBattleXP(const IContentManager& content) const {
    int32_t total = 0;
    for (const EnemyWave& wave : EnemyWaves) {
        for (const Shared<CharacterModel>& enemy : wave.EnemyCharacters) {
            // A gap in the table must not make a won battle impossible to finish.
            const int32_t level = enemy->Progression->Level;
            const auto worth =
                content.Table<BattleXPList>().Find([&](const auto& row) { return row->EnemyLevel == level; });
            // An enemy whose level has no row adds nothing: two enemies worth 30 each and one
            // without a row make 60.
            if (worth) total += worth->XPRewarded;
        }
    }
    return total;
}

}  // namespace Velmora::Model
