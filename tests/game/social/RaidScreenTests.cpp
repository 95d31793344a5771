#include "../map/MapTest.h"
#include "engine/platform/WallClock.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/director/Actor.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/map/SocialMissionsController.h"
#include "game/map/panels/HVTEscalationPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/social/raid/HVTLeaderboardPopup.h"
#include "game/social/raid/HVTPopup.h"
#include "game/ux/popups/LoadingScreen.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/economy/CashierModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/player/PlayerModel.h"

namespace Velmora {
namespace {

namespace WallClock = Engine::WallClock;
using Escalation = Model::TimedMissionProgress::EscalationTypes;
using std::chrono::milliseconds;

/// Begins at the screen of the player's own raid, into which an errand has just turned.
class RaidScreen : public Testing::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        Enter();
        OpenMap();
        const auto errand = Errands().CurrentMissions[0];
        const List<int64_t> team{Root().CharacterInventoryDynamic->Inventory[4]->RefId};
        Game().Execute<Model::BeginTimedMissionCommand>(Root().Player, errand->RefId, team, Root().TimedMissionsDynamic,
                                                        Root().CharacterInventoryDynamic, Root().Cashier);
        Errands().CurrentEscalationChange = 100;
        Errands().PreviousEscalationType = Escalation::Underfire;
        WallClock::Advance(milliseconds(errand->Duration));
        TapPin(Pins<AreaOfInterest>()[0]);
        Ui.Tap("MapInfoPopup/Claim");
        WaitForPopup<HVTEscalationPopup>();
        Ui.Tap("HVTEscalationPopup/Close");
        Headless.RunFor(1);

        Raid = Game().SocialMissionsController->GetHVTMission(Pins<MapHVTMission>()[0]->MissionId());
        TapPin(Pins<MapHVTMission>()[0]);
        WaitForPopup<HVTPopup>();
    }

    /// A raid has no autoplay.
    void StrikeIfAsked() {
        Combat::CombatVisualization& director = *Combat::CombatVisualization::Instance();
        const auto attacker = director.CurrentAttacker();
        if (!attacker) return;
        Popups().GetFromCache<UX::Popup::CombatHUD>()->SelectedAttack = attacker->AvailableSkills[0];
        Headless.RunFrame();
        const auto enemy = director.Actors().Find(
            [&](const auto& actor) { return !actor->IsAllyOf(*attacker) && actor->Stats()->Health.FinalValue() > 0; });
        if (enemy) enemy->UI->OnSelect.Raise(enemy->UI);
    }

    void FightOnce() {
        Ui.Tap("HVTPopup/StartButton");
        const auto tray = WaitForPopup<TeamSelectionPopup3D>()->Owner().FindDescendant("Roster");
        for (int slot = 0; slot < 3; ++slot) {
            Ui.Tap(Format("TeamSelectionPopup3D/Slot{0}", slot + 1));
            Ui.Tap(tray->Child(slot).FindChild("Card"));
        }
        Ui.Tap("TeamSelectionPopup3D/Start");
        WaitUntil([] { return Combat::CombatVisualization::Instance() && !IsOpen<LoadingScreen>(); }, "the battle");
        for (int second = 0; second < 300 && !IsOpen<MissionEndPopup>(); ++second) {
            StrikeIfAsked();
            Headless.RunFor(1);
        }
        WaitUntil(
            [this] {
                if (Ui.CanTap("MissionEndPopup/Continue")) Ui.Tap("MissionEndPopup/Continue");
                return IsOpen<HVTPopup>();
            },
            "the way back");
        Headless.RunFor(2);
    }

    Shared<Model::HVTMissionSharedModel> Raid;
};

TEST_F(RaidScreen, ARaidIsFoughtRankedClaimedAndCleared) {
    for (auto& target : Raid->Targets) target.MaxHealth = 50;
    FightOnce();
    ASSERT_TRUE(Raid->IsCompleted());
    Picture("HVTPopup");
    Ui.Tap("HVTPopup/Ranking");
    WaitForPopup<HVTLeaderboardPopup>();
    Picture("HVTLeaderboardPopup");
    Ui.Tap("HVTLeaderboardPopup/Close");

    Ui.Tap("HVTPopup/StartButton");
    WaitForPopup<RewardPopup>()->Close();
    EXPECT_FALSE(Raid->HasRewardsToClaim(Game().Pipeline->PublicId()));

    Ui.Tap("HVTPopup/StartButton");
    Headless.RunFor(2);
    EXPECT_FALSE(IsOpen<HVTPopup>());
    EXPECT_TRUE(Root().SocialMissonsModelDynamic->HighValueTargetMissions.empty());
}

TEST_F(RaidScreen, AFailureIsFinalOnlyAfterTheDelay) {
    Raid->StartTime = Game().Pipeline->Time();
    Ui.Tap(Ui.Find("HVTPopup/MissionGoalContainer")->Owner().Child(0));
    Headless.RunFor(0.5);
    WallClock::Advance(milliseconds(Raid->Duration));
    Headless.RunFor(0.1);
    EXPECT_EQ(Ui.TextOf("HVTPopup/StatusInfo"), "Waiting for the last reports…");

    WallClock::Advance(std::chrono::minutes(10));
    Headless.RunFor(0.1);
    Ui.Tap(Ui.Find("HVTPopup/MissionGoalContainer")->Owner().Child(0));
    Headless.RunFor(0.5);
    Picture("HVTPopup-Failed");
    EXPECT_TRUE(Ui.IsShown("HVTPopup/MissionFailedIndicator"));
}

}  // namespace
}  // namespace Velmora
