#include <gmock/gmock.h>

#include "game/shell/AutoSave.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "support/game/GameTest.h"
#include "support/model/TestBattle.h"

namespace Velmora {
namespace {

using namespace testing;

class SavingTest : public Testing::GameTest {
protected:
    /// As a crash or a power cut: the game gets neither a pause nor a quit in which to save.
    void KillAndStartAgain() {
        Headless.Restart();
        Launch();
        WaitUntilReady();
        LoadAllModels();
    }

    static bool HasCharacter(int64_t refId) {
        return Root().CharacterInventoryDynamic->Inventory.Any(
            [refId](const auto& character) { return character->RefId == refId; });
    }
};

TEST_F(SavingTest, ProgressOfAFewSecondsAgoOutlivesAKill) {
    StartPastTutorial();
    LoadAllModels();
    const int64_t recruit = GiveCharacter("0013_Character_InesCalloway")->RefId;
    Headless.RunFor(AutoSave::c_delay + 0.5);

    KillAndStartAgain();
    EXPECT_TRUE(HasCharacter(recruit));
}

TEST_F(SavingTest, TheEndOfABattleIsSavedAtOnce) {
    StartPastTutorial();
    LoadAllModels();
    const List<int64_t> team{Root().CharacterInventoryDynamic->Inventory.front()->RefId};
    Game().Execute<Testing::BeginTestBattleCommand>(Game().VelmoraModel, team,
                                                    List<List<std::string>>{{"0051_Character_WharfTough"}});
    Headless.RunFor(AutoSave::c_delay + 0.5);
    KillAndStartAgain();
    ASSERT_TRUE(Root().Combat) << "the battle was saved while it went on";

    Game().Execute<Model::ForfeitCombatCommand>(Game().VelmoraModel);
    Game().Execute<Model::EndCombatCommand>(Game().VelmoraModel);
    Headless.RunFrame();
    KillAndStartAgain();
    EXPECT_FALSE(Root().Combat);
}

}  // namespace
}  // namespace Velmora
