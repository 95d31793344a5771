/*
 * Stores a battle in a chosen state, restarts the game and checks whether the battle is still in
 * the model after landing. Each round writes the type, the time limit and the steps straight into
 * the stored model, so the restart is what has to judge them.
 */
#include "game/map/MapPopup.h"
#include "game/social/raid/HVTPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/combat/CombatModel.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using BattleType = Model::VelmoraModel::CombatMissionType;
using LandingTest = Testing::GameTest;

TEST_F(LandingTest, AStoredBattleThatCannotGoOnIsDroppedUnlessItIsADevelopers) {
    struct Case {
        const char* Name;
        BattleType Type;
        List<Model::ActionType> Steps;
        bool IsKept;
    };
    using enum Model::ActionType;

    StartPastTutorial();
    // The last two rows have the same steps and the same time limit, so the type alone decides
    // between dropped and kept. The kept battle comes last and is not carried into another round.
    for (const Case& each : std::vector<Case>{
             {"never ready", BattleType::SoloClueMission, {InitializeCombat, SetWave}, false},
             {"only just ready", BattleType::SoloClueMission, {SetWave, CombatReady}, false},
             {"a raid out of time", BattleType::HVTMission, {CombatReady, TurnStart}, false},
             {"a developer's", BattleType::Debug, {CombatReady, TurnStart}, true},
         }) {
        BeginBattleOfTheFirstCharacter();
        Root().CurrentBattleType = each.Type;
        // Set in all rounds, so the developer's battle is kept in spite of having no time.
        Root().Combat->MaxTime = 0;
        Root().Combat->HVTMissionId = Guid::NewGuid();
        Root().Combat->TurnActions = each.Steps.Select([](auto type) { return Model::TurnAction{.Type = type}; });

        Restart();
        WaitUntilLanded();
        EXPECT_EQ(bool(Root().Combat), each.IsKept) << each.Name;
        // The raid that ran out while the game was closed is shown on the map, where its outcome can be read.
        if (each.Type == BattleType::HVTMission) {
            WaitForPopup<HVTPopup>();
            EXPECT_TRUE(IsOpen<MapPopup>());
        }
    }
}

}  // namespace
}  // namespace Velmora
