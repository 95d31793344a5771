#include "MissionTest.h"
#include "model/content/Config.h"
#include "model/content/NarrativeTables.h"
#include "model/content/StoryTables.h"
#include "model/missions/cases/CampaignCommands.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/cases/EvidenceCommands.h"
#include "model/tutorial/FTUEModel.h"
#include "model/world/EvidenceModel.h"

namespace Velmora::Model {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using Testing::ErrorTextOf;
using testing::HasSubstr;
using testing::StartsWith;
using Status = CaseProgressionModel::CaseStatus;

/// Case 1 has three targets, and the dialogue after its first offers the shorter route 2.
class Cases : public MissionTest {
protected:
    Cases() {
        SetRows<StoryMissionsList>(R"(
            CaseFile  Route  TargetIds  DisplayedTargetIds  SuspectConclusion  IntelAmount  TargetLocationID
            1         1      A,B,C      ,B,                 2,1,0              15,10,0      Market
            1         2      D,E        -                   3,0                10,0         -
            2         1      F          -                   0                  10           Market)");
        for (const auto& route : Content.Edit<StoryMissionsList>()) {
            route->BaseLineAmount = "3,7";
            route->AddToCasefileIntelGain = "Found1,Found2";
            route->AddToCasefilePostBattle = "Won1";
        }
        SetRows<StoryBattlesList>(R"(
            CaseFile  Route  MissionId  EnemyId              NarrativeIDPre  NarrativeIDPost  RewardBoxDiff1
            1         1      1          0005_Thug,0003_Cleo  10              11               Cash
            1         1      1          0004_Dov             -               -                -
            1         1      2          0005_Thug            20              -                XpItem
            1         1      3          0005_Thug            -               -                Cash
            1         2      1          0005_Thug            30              -                Cash
            1         2      2          0005_Thug            -               -                Cash
            2         1      1          0005_Thug            -               -                Cash)");
        for (const auto& wave : Content.Edit<StoryBattlesList>()) {
            wave->CostType = CurrencyType::Cash;
            wave->CostDiff1 = 5;
            wave->CostDiff2 = 6;
            wave->EnemyLevelDiff1 = wave->EnemyRarityDiff1 = wave->EnemyRarityDiff2 = "1,1";
            wave->EnemyLevelDiff2 = "2,3";
            wave->SyntheticEnemyLevelDiff1 = "7,8";
            wave->SyntheticEnemyRarityDiff1 = "2,2";
            wave->RewardBoxDiff2 = "Memory";
        }
        AddRows<NarrativeList>(R"(
            NarrativeId  Choice
            11           2
            11           9
            20           3
            30           1)");
        Run<CheckAvailableCasesCommand>(Container());
    }

    ModelRef<CaseContainerModel> Container() { return Root()->CaseContainerDynamic; }
    CaseProgressionModel& Case() { return *Container()->GetCurrentCase(); }

    Shared<ModelCommand> Select(int32_t caseId) { return New<SelectCaseCommand>(caseId, Container(), Root()->Cashier); }
    Shared<ModelCommand> Attack() {
        return New<BeginCampaignMissionCommand>(Root(), team, Container(), Roster(), Root()->Cashier, "Docks");
    }
    Shared<ModelCommand> Choose(int32_t route) {
        return New<SelectCaseRouteCommand>(Container(), Root()->Combat, route);
    }
    Shared<ModelCommand> Judge(bool convict) {
        return New<SelectVerdictConclusionCommand>(Container(), Root()->FTUEModelDynamic, Root()->Cashier, convict);
    }

    void BeatTarget() {
        Execute(Attack());
        Win();
        Leave();
    }
    void GatherIntel() {
        auto evidence = Root()->EvidenceModelDynamic;
        Run<CheckEvidencePlacementsCommand>(evidence, Root()->Cashier, Container());
        const auto item = evidence->Evidences.front();
        Run<CollectEvidenceCommand>(evidence, item, Root()->Cashier, Root()->LocationModelDynamic);
        Consume(item->RewardEntryId);
    }
    List<int32_t> EnemyLevels(int wave) {
        return Combat().CurrentEncounter->EnemyWaves[wave].EnemyCharacters.Select(
            [](const auto& enemy) { return enemy->Progression->Level; });
    }
};

TEST_F(Cases, RunFromTheFirstIntelThroughBothVerdictsToTheNextDifficulty) {
    Execute(Select(1));
    EXPECT_THAT(Case().RevealedTargets.At(1), ElementsAre(1));
    GatherIntel();
    EXPECT_EQ(Case().Intel, 10);
    EXPECT_EQ(Case().Status, Status::None);
    GatherIntel();
    GatherIntel();
    EXPECT_EQ(Case().Intel, 15);
    EXPECT_EQ(Case().Status, Status::JustGotFullIntel);
    EXPECT_EQ(Case().TargetIdJustRevealed, 0);
    EXPECT_EQ(Case().CurrentMissionMapLocationId, "Market");
    Run<SetCaseTargetPositionCommand>(Container(), 4, 5);
    EXPECT_EQ(Case().MapTargetCoordinateY, 5);
    Reload();

    const int64_t firstReward = Case().Reward->Id;
    EXPECT_FALSE(IsGiven(firstReward));
    BeatTarget();
    EXPECT_EQ(Balance(CurrencyType::Cash), 995);
    EXPECT_TRUE(Case().GetRewardEntry() == Cashier().GetRewardEntryById(firstReward) && IsGiven(firstReward));
    EXPECT_EQ(Case().GetRewardItems().front()->RewardType, ItemType::Currency) << "from the mission just won";
    EXPECT_THAT(Case().Report, ElementsAre("Found1", "Won1"));
    EXPECT_EQ(Case().Intel + Case().MapTargetCoordinateX, 0);
    EXPECT_TRUE(Case().CurrentMissionMapLocationId.IsNull());
    EXPECT_EQ(Case().GetCurrentTarget(Content), "B");

    BeatTarget();
    EXPECT_THAT(Case().RevealedTargets.At(1), ElementsAre(1, 0, 2)) << "the last target needs no intel";
    BeatTarget();
    EXPECT_TRUE(Case().CaseClosed && Case().GetCurrentTarget(Content).IsNull());
    EXPECT_EQ(Case().GetPreviousMission(Content).front()->MissionId, 3);
    EXPECT_THAT(Case().CompletedMissions.Select(&CompletedStoryMission::Conclusion),
                ElementsAre(SuspectConclusion::Arrested, SuspectConclusion::Dead, SuspectConclusion::Convicted));
    Execute(Judge(true));
    EXPECT_EQ(Container()->Baseline, 7);
    EXPECT_EQ(Cashier().RewardEntries.back()->RewardSource, RewardSource::Verdict);
    Reload();

    Execute(Select(1));
    EXPECT_EQ(Case().Difficulty, 1);
    EXPECT_TRUE(Case().Report.empty() && Case().CompletedMissions.empty() && !Case().VerdictSelected);
    EXPECT_EQ(Case().GetRewardItems().front()->RewardType, ItemType::Memory);
    Execute(Attack());
    EXPECT_THAT(EnemyLevels(0), ElementsAre(2, 3));
    EXPECT_THAT(EnemyLevels(1), ElementsAre(2));
    Win();
    Leave();
    BeatTarget();
    BeatTarget();
    Execute(Judge(false));
    EXPECT_EQ(Container()->Baseline, 10);
    EXPECT_EQ(Balance(CurrencyType::Cash), 1000 - 3 * 5 - 3 * 6);
}

TEST_F(Cases, GainNoIntelOnceTheBarIsFullOrForATargetThatNeedsNone) {
    Execute(Select(1));
    Case().AddIntel(Content, 20);
    EXPECT_EQ(Case().Intel, 15);
    EXPECT_THAT(Case().Report, ElementsAre("Found1"));
    Case().Status = Status::None;
    Case().AddIntel(Content, 5);
    EXPECT_EQ(Case().Intel, 15);
    EXPECT_EQ(Case().Status, Status::None);
    EXPECT_THAT(Case().Report, ElementsAre("Found1"));

    BeatTarget();
    BeatTarget();
    const List<std::string> report = Case().Report;
    Case().AddIntel(Content, 5);
    EXPECT_EQ(Case().Intel, 0);
    EXPECT_EQ(Case().Status, Status::MissionJustCompleted);
    EXPECT_EQ(Case().Report, report);
}

TEST_F(Cases, CanBeSelectedWhileAvailableOpenOrBelowTheLastDifficulty) {
    EXPECT_THAT(Container()->AvailableCaseIds, ElementsAre(1, 2));
    EXPECT_EQ(RefusalOf(Select(3)), "Case file not available");
    EXPECT_EQ(Refusal<SetupCaseStatusCommand>(Container(), Status::None),
              "SetupCaseStatusCommand: CurrentCase is null: caseId: 0");

    Execute(Select(2));
    Run<CheckAvailableCasesCommand>(Container());
    EXPECT_THAT(Container()->AvailableCaseIds, ElementsAre(1));
    EXPECT_FALSE(Container()->NeedToUnlockNewCase());
    BeatTarget();
    EXPECT_TRUE(Container()->NeedToUnlockNewCase());

    Execute(Select(1));
    const int64_t reward = Case().Reward->Id;
    Container()->GetCurrentCaseById(2)->Difficulty = 3;
    EXPECT_EQ(RefusalOf(Select(2)), "Case file not available");
    Execute(Select(1));
    EXPECT_EQ(Case().Reward->Id, reward);

    // Case 1 is listed until the next update, so it is accepted on its last difficulty too, and stays as it is.
    Case().CaseClosed = true;
    Case().Difficulty = 3;
    Execute(Select(1));
    EXPECT_TRUE(Case().CaseClosed && Case().Difficulty == 3 && Case().Reward->Id == reward);
    Run<CheckAvailableCasesCommand>(Container());
    EXPECT_EQ(RefusalOf(Select(1)), "Case file not available");
}

TEST_F(Cases, KeepTheirRecordWhenContentNoLongerHasThem) {
    Execute(Select(2));
    BeatTarget();
    Content.Edit<StoryMissionsList>().RemoveAll([](const auto& route) { return route->CaseFile != 0; });
    EXPECT_EQ(RefusalOf(Select(1)), "Case 1 has no route 1");
    EXPECT_EQ(RefusalOf(Select(2)), "Case 2 has no route 1");
    EXPECT_EQ(Case().CompletedMissions.Count(), 1);
    EXPECT_FALSE(Case().GetCurrentMissionDefinition(Content));
}

TEST_F(Cases, SwitchOnlyToARouteThatTheLastDialogueOffered) {
    Execute(Select(1));
    Execute(Attack());
    Win();
    EXPECT_EQ(RefusalOf(Choose(3)), "Route choice not allowed selected route: 3, case:1");
    EXPECT_EQ(RefusalOf(Choose(9)), "Cannot choose route that has no definition in kep, selected route: 9, caseId: 1");
    Execute(Choose(2));
    Leave();
    Reload();
    EXPECT_EQ(Case().GetCurrentTarget(Content), "D");
    EXPECT_THAT(*Case().PreviousRouteRemainingTargets, ElementsAre("B", "C"));

    // Until the screens have shown the switch, neither a choice nor a new difficulty can lead back.
    Execute(Attack());
    EXPECT_THAT(RefusalOf(Choose(1)), HasSubstr("not finished"));
    Win();
    Leave();
    EXPECT_THAT(Case().CurrentMissionMapLocationId, AnyOf("Harbour", "Market"));
    BeatTarget();
    EXPECT_THAT(RefusalOf(Select(1)), HasSubstr("not finished"));

    Run<SetupCaseStatusCommand>(Container(), Status::None);
    EXPECT_FALSE(Case().NewRouteSelected());
    Execute(Select(1));
    EXPECT_THAT(Case().RevealedTargets.Keys(), ElementsAre(1));
}

TEST_F(Cases, PayNothingForARefusedVerdict) {
    EXPECT_EQ(RefusalOf(Judge(true)), "Cannot convict target, current case is null");
    Execute(Select(2));
    EXPECT_EQ(RefusalOf(Judge(true)), "Cannot convict target, when case is not closed");
    BeatTarget();
    Execute(Judge(false));
    EXPECT_EQ(RefusalOf(Judge(true)), "Cannot convict target, target already convicted");
}

TEST_F(Cases, PlayNoPartInTheTutorialsVerdict) {
    Row<ConfigList>().SpareBoxId = "XpItem";
    Root()->FTUEModelDynamic->CurrentStep()->Id = "FTUE_Step_VerdictScene";
    Execute(Judge(false));
    EXPECT_THAT(*Root()->FTUEModelDynamic->CompletedFTUESteps, ElementsAre("FTUE_Step_VerdictScene"));
    EXPECT_EQ(Cashier().GetUnconsumedRewardEntries().back()->Items().front()->RewardType, ItemType::XpItem);
    EXPECT_EQ(Container()->Baseline, 0);
}

TEST_F(Cases, LoseOnlyTheCostInADefeatAndNothingInARefusedBattle) {
    EXPECT_THAT(RefusalOf(Attack()), HasSubstr("CurrentCase is null"));
    Execute(Select(1));
    const int64_t reward = Case().Reward->Id;
    Execute(Attack());
    Lose();
    Leave();
    EXPECT_TRUE(Case().CurrentMissionId == 1 && Case().Reward->Id == reward && !IsGiven(reward));
    EXPECT_EQ(Balance(CurrencyType::Cash), 995);

    Row<StoryBattlesList>().EnemyLevelDiff1 = "1";
    EXPECT_EQ(RefusalOf(Attack()), "Enemy '0003_Cleo' has no level or no rarity");
    EXPECT_THAT(ErrorTextOf([&] { Execute(Attack()); }), StartsWith("ArgumentOutOfRangeException:"))
        << "an index error";
    team.Add(9999);
    EXPECT_EQ(RefusalOf(Attack()), "Could not find item with Refid:9999 from inventory");
    Cashier().DebugSet(CurrencyType::Cash, Time, 4);
    EXPECT_EQ(RefusalOf(Attack()), "Can't afford to start the mission");
}

TEST_F(Cases, TakeTheSyntheticEnemiesWhenTheTutorialAsks) {
    Execute(Select(1));
    const auto tutorial = Root()->FTUEModelDynamic;
    const auto attack = [&] {
        return New<BeginFTUECampaignMissionCommand>(Root(), team, Container(), Roster(), Root()->Cashier, "Docks",
                                                    tutorial);
    };
    for (const bool isSynthetic : {false, true}) {
        tutorial->CurrentStep()->ShouldEnableSyntheticDifficulty = isSynthetic;
        Execute(attack());
        EXPECT_THAT(EnemyLevels(1), ElementsAre(isSynthetic ? 7 : 1));
        Lose();
        Leave();
    }
    tutorial->RemainingFTUEList->clear();
    EXPECT_EQ(RefusalOf(attack()), "The tutorial has no step left");
}

TEST_F(Cases, SpendEvidenceOnceAndOnlyForAReward) {
    const auto evidence = Root()->EvidenceModelDynamic;
    Run<CheckEvidencePlacementsCommand>(evidence, Root()->Cashier, Container());
    const auto items = evidence->Evidences;
    const auto collect = [&](int i) {
        return New<CollectEvidenceCommand>(evidence, items[i], Root()->Cashier, Root()->LocationModelDynamic);
    };
    Execute(collect(0));
    Execute(collect(0));
    EXPECT_EQ(Balance(CurrencyType::Evidence), 4);
    EXPECT_EQ(evidence->Evidences.Count(), 3);

    Cashier().ForceRemoveReward(items[1]->RewardEntryId);
    EXPECT_THAT(RefusalOf(collect(1)), HasSubstr("lost its reward"));
}

}  // namespace

}  // namespace Velmora::Model
