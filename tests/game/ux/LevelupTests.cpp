/*
 * Raises a player to level 4 and then to level 5 and reads the level-up popup each time, expecting
 * the daily training to be announced first as the next level's feature and then as the one just
 * opened.
 */
#include "game/ux/Localization.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/rewards/LevelupPopup.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerModel.h"
#include "support/game/GameTest.h"

namespace Testing {
namespace {

using namespace Velmora;

using Promotion = GameTest;

// The daily training opens the Old Foundry on the map: the promotion that opens it, and the one before, name both.
TEST_F(Promotion, NamesThePlaceOfTheMapThatItsFeatureOpens) {
    StartPastTutorial();
    const std::string training = Texts().GetText("LOC_UI_FEATURE_NAME_DailyDungeon1");
    const std::string foundry = Texts().GetMapLocationName("Foundry");
    for (const int32_t level : {4, 5}) {
        // Each round starts one level lower and adds 10 XP at a time, so the loop stops at the
        // first addition that reaches the level. The assertion below catches an addition that
        // jumps past it.
        Root().Player->Level = level - 1;
        while (Root().Player->Level < level)
            Change([](auto& context) { Root().Player->AddXp(10, context, *Root().Cashier); });
        ASSERT_EQ(Root().Player->Level, level);
        Popups().Close<StreetHUD>();
        Open<StreetHUD>();
        WaitForPopup<LevelupPopup>();
        Headless.RunFor(0.5);
        if (level == 5) Picture("LevelupPopup-DailyTraining");
        const std::string opens = Texts().GetText("LOC_UI_LEVELUP_FEATURE_AT_PLACE", training, foundry);
        EXPECT_EQ(
            Ui.TextOf(level == 5 ? "LevelupPopup/RewardText" : "LevelupPopup/NextRewardText"),
            Texts().GetText(level == 5 ? "LOC_UI_LEVELUP_FEATURE" : "LOC_UI_LEVELUP_NEXT_FEATURE_NEXT_LEVEL", opens));
        Ui.Tap("LevelupPopup/Close");
        Headless.RunFor(0.5);
    }
}

}  // namespace
}  // namespace Testing
