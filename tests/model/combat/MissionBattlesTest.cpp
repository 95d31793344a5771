/*
 * Takes street missions and tutorial battles from their begin command to their end and checks what
 * they leave behind: gas, rewards, experience, ids and living objects. The fixture owns two
 * characters and reshapes one mission into two waves, and its helpers only build the begin
 * commands, so a test decides whether to execute one or to read its refusal. A battle has to be
 * begun and made ready before it can be fought, forfeited or resumed.
 */
#include "ArenaTest.h"
#include "core/types/Json.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/BeginCommands.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "model/combat/commands/ResumeCommands.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueMissionSet.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/tutorial/FTUEBattlesModel.h"

namespace Velmora::Model {
namespace {

class MissionBattlesTest : public Testing::ArenaTest {
protected:
    const int64_t _hero = GiveCharacter("0010_Hero", 10)->RefId;
    const int64_t _pupil = GiveCharacter("0010_Hero")->RefId;

    /// The first street mission, made one of two waves.
    Shared<SoloClueMission> Mission() {
        // The maps are keyed by wave number, so the two posts of wave 0 come first although wave 1
        // is listed before them. Each call writes the waves again on the same shared mission but
        // leaves its other fields alone, which is why a test can change the cost and then call
        // BeginStreet.
        const auto mission = Root()->SoloClueModelDynamic->MissionSets.front()->NextMission;
        mission->Opponents = {{1, {"0011_Post"}}, {0, {"0011_Post", "0011_Post"}}};
        mission->OpponentLevels = {{0, {1, 2}}, {1, {3}}};
        mission->OpponentRarities = {{0, {1, 1}}, {1, {2}}};
        return mission;
    }
    Shared<BeginCombatCommand> BeginStreet(List<int64_t> team, OptionalText loan = {}, int32_t loanLevel = 4) {
        return New<BeginCombatCommand>(Root(), team, Mission(), Root()->CharacterInventoryDynamic,
                                       Root()->SoloClueModelDynamic, Root()->Cashier, "Alley", loan, loanLevel, 1);
    }
    Shared<BeginFTUECombatCommand> BeginTutorial(List<int64_t> team, std::string_view battle) {
        return New<BeginFTUECombatCommand>(Root(), team, battle, Root()->CharacterInventoryDynamic,
                                           Root()->FTUEBattlesModelDynamic, Root()->Cashier, "Yard");
    }
    int32_t XpOfPupil() {
        return Root()->CharacterInventoryDynamic->GetItemByModelRef(_pupil)->Progression->CurrentLevelXP;
    }
    bool IsRewardGiven() { return Cashier().GetRewardEntryById(_rewardId)->AvailableToPlayer; }

    // Members are initialised in the order of their declaration, so both characters exist before
    // this one reads the mission. Reading it also reshapes the waves for the first time.
    const int64_t _rewardId = Mission()->RewardEntryId;
};

TEST_F(MissionBattlesTest, AStreetBattleIsPaidAtReadinessAndPaysOutAfterARestart) {
    const int64_t lastId = Root()->RunningRefId;
    Execute(BeginStreet({_hero, _pupil}, "0011_Post"));
    EXPECT_EQ(Combat().RefId, lastId + 1);
    // Owned characters keep their ids, while the loan and the enemies get new ones after the
    // battle's own. They lie four apart, as a new character uses up more than one id. The single
    // enemy of the second wave is not among the units yet.
    EXPECT_EQ(Combat().Units.Select([&](const auto& unit) { return unit->CharacterModelRefId; }),
              (List<int64_t>{_hero, _pupil, lastId + 2, lastId + 6, lastId + 10}));
    EXPECT_EQ(Combat().Units.Select([](const auto& unit) { return unit->Level; }), (List<int32_t>{10, 1, 4, 1, 2}));
    EXPECT_EQ(Root()->CurrentBattleScene, "Alley");
    // Beginning alone costs nothing. The 2 gas are missing only in the balance read after the
    // fight.
    EXPECT_EQ(Balance(CurrencyType::Gas), 20);

    Ready();
    Restart();
    EXPECT_FALSE(IsRewardGiven());
    EXPECT_EQ(FightToTheEnd(), ActionType::Victory);
    EXPECT_EQ(Balance(CurrencyType::Gas), 18);
    EXPECT_TRUE(IsRewardGiven());
    EXPECT_EQ(XpOfPupil(), 31) << "half of 10 + 20 + 30 and the mission's 1, rounded up";
}

// A session of many battles must not keep every battle that it fought.
TEST_F(MissionBattlesTest, AnEndedBattleAndItsEnemiesAndLoanAreGoneWhileTheTeamStays) {
    Execute(BeginStreet({_hero}, "0011_Post"));
    // A Handle does not keep its object alive and turns false once that is gone, so these three
    // can watch the battle being released. A Shared here would defeat the test.
    const Handle<CombatModel> fought = Root()->Combat;
    const Handle<CharacterModel> enemy = Combat().CurrentEncounter->EnemyWaves[0].EnemyCharacters[0];
    // The loan joins behind the player's own team, so it is the last of the player's characters.
    const Handle<CharacterModel> loan = Combat().CurrentEncounter->PlayerCharacters.back();
    Ready();
    EXPECT_EQ(FightToTheEnd(), ActionType::Victory);
    Run<EndCombatCommand>(Root());

    EXPECT_FALSE(fought);
    EXPECT_FALSE(enemy);
    EXPECT_FALSE(loan);
    EXPECT_TRUE(Root()->CharacterInventoryDynamic->GetItemByModelRef(_hero));
    Execute(BeginStreet({_hero, _pupil}));
    EXPECT_EQ(Combat().Units.Count(), 4) << "two of the team and the first wave of two";
}

TEST_F(MissionBattlesTest, AForfeitGivesNothing) {
    Execute(BeginStreet({_pupil}));
    Ready();
    Run<ForfeitCombatCommand>(Root());
    EXPECT_FALSE(IsRewardGiven());
    EXPECT_EQ(XpOfPupil(), 0);
}

TEST_F(MissionBattlesTest, ARefusedBeginningLeavesNoBattleAndSpendsNoId) {
    using testing::HasSubstr;
    EXPECT_EQ(RefusalOf(BeginStreet({_hero, 9999})), "Could not find item with Refid:9999 from inventory");
    EXPECT_EQ(RefusalOf(BeginTutorial({9999}, "First")), "Could not find item with Refid:9999 from inventory");
    EXPECT_THAT(RefusalOf(BeginStreet({_hero}, "0011_Post", 99)), HasSubstr("level 99"));
    EXPECT_EQ(RefusalOf(BeginTutorial({_hero}, "Nowhere")), "A battle needs at least one wave");
    // One more than the 20 gas in hand. The mission is changed in place, and the call to Mission()
    // inside BeginStreet does not reset the cost.
    Mission()->Cost = 21;
    EXPECT_EQ(RefusalOf(BeginStreet({_hero})), "Can't afford to start the mission");
}

TEST_F(MissionBattlesTest, ATutorialBattleIsFreeCannotBeForfeitedAndLeavesItsExperienceToTheTutorial) {
    Execute(BeginTutorial({_hero, _pupil}, "Second"));
    EXPECT_EQ(LastStep().WaveCount, 2);
    Ready();
    EXPECT_EQ(Refusal<ForfeitCombatCommand>(Root()), "Trying to forfeit a FTUE Battle");
    Restart();
    EXPECT_EQ(FightToTheEnd(), ActionType::Victory);
    // The same two characters would have paid gas and earned experience on the street. Here the
    // balance is untouched and the pupil gains nothing even from a victory.
    EXPECT_EQ(Balance(CurrencyType::Gas), 20);
    EXPECT_EQ(XpOfPupil(), 0);
}

// The screen hands over the rows of the battle that the tutorial names next: none once the tutorial has gone past it.
TEST_F(MissionBattlesTest, AResumeSendsOnlyTheModelsAndRowsThatItIsGiven) {
    Execute(BeginTutorial({_hero}, "Second"));
    Ready();
    const Shared<FTUEBattlesModel> tutorial = Root()->FTUEBattlesModelDynamic.Ref();
    // The second pass resumes the same battle with no rows. The tutorial model is still sent, but
    // the battle must not keep the rows of the first pass.
    for (const FTUEBattlesModel::Rows& rows :
         {tutorial->GetFTUEBattleDetailsForId("Second"), FTUEBattlesModel::Rows()}) {
        const auto resume = New<ResumeCombatCommand>(Root(), nullptr, nullptr, nullptr, nullptr, tutorial, rows,
                                                     Optional<List<HVTMissionSharedModel::Target>>());
        const std::string payload = Json::Write(*resume);
        // Models that were not given are written as explicit nulls rather than left out.
        EXPECT_THAT(payload,
                    testing::HasSubstr(R"("SoloClueModel":null,"CaseProgression":null,"DailyDungeonModel":null)"));
        EXPECT_THAT(payload, testing::HasSubstr(R"("HVTTargets":null,"SoloClueMissionRef":null)"));
        Execute(resume);
        // RunResume does its work in pieces and returns how far it has come, so it is called until
        // it reaches the index of the last step.
        while (Combat().RunResume(Content) < StepCount() - 1) {
        }
        EXPECT_EQ(Combat().FTUEBattlesModel.Ref(), tutorial);
        if (rows.empty()) {
            EXPECT_THAT(payload, testing::HasSubstr(R"("FTUEBattle":null)"));
            EXPECT_FALSE(Combat().FTUEBattle);
        } else {
            EXPECT_EQ(*Combat().FTUEBattle, rows);
        }
    }
}

}  // namespace
}  // namespace Velmora::Model
