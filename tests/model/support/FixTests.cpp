/*
 * Repairs saved players with the fix commands and checks both the repair and the record of it.
 * CheckFixesCommand decides whether work is outstanding and leaves the answer in RunFixes;
 * RunFixesCommand applies the fix and notes it in the blackboard's CompletedFixes. That note is
 * what stops a second run, so it is written for a fix that did not apply but not for one that
 * failed.
 */
#include "core/types/Json.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/StoryTables.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/player/BlackboardModel.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/support/FixCommands.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using testing::ElementsAre;

/// The old tutorial's telltale step is the second of the fixture's steps.
class SaveDataFixes : public Testing::RulesTest {
protected:
    bool AreOutstanding() {
        Run<CheckFixesCommand>(Root());
        // The flag is read after delivery, so that whatever the check sent has taken effect.
        Deliver();
        return Root()->RunFixes;
    }
    FTUEModel& Tutorial() { return *Root()->FTUEModelDynamic; }
    List<std::string> Roster() {
        return Root()->CharacterInventoryDynamic->Inventory.Select(
            [](const auto& character) { return character->GetId(); });
    }
};

TEST_F(SaveDataFixes, APlayerStuckInTheOldTutorialIsTakenToItsEndOnce) {
    // Resets the record itself, so the check must cope with its absence as well as with an empty
    // one.
    Root()->Blackboard->CompletedFixes.reset();
    ASSERT_TRUE(AreOutstanding());
    Run<RunFixesCommand>(Root());

    EXPECT_FALSE(Root()->RunFixes);
    EXPECT_TRUE(Tutorial().isFTUEComplete);
    EXPECT_THAT(Roster(), ElementsAre("0001_Ada"));
    // The last battle is listed twice because it is entered once for each of its two waves.
    EXPECT_THAT(*Root()->FTUEBattlesModelDynamic->CompletedFTUEBattles, ElementsAre("First", "Second", "Second"));
    EXPECT_EQ(Root()->CaseContainerDynamic->CurrentCaseId, 2);
    // The first is the pull in advance, which the service leaves in the ledger too.
    const auto kindOf = [](const auto& entry) { return entry->Items()[0]->RewardType; };
    EXPECT_THAT(Cashier().GetUnconsumedRewardEntries().Select(kindOf),
                ElementsAre(ItemType::Currency, ItemType::Currency, ItemType::XpItem));

    // The record has to survive storage, otherwise the fix would run again in the next session.
    SaveAndReload();
    EXPECT_FALSE(AreOutstanding());
}

TEST_F(SaveDataFixes, AChosenCharacterIsKept) {
    Run<SelectPlayerCharacterCommand>(Root(), "0002_Ben");
    // Two finished steps put the player past the second one, and the fix still applies. It must
    // then keep Ben and not add Ada, whom a player without a choice receives.
    Tutorial().MarkCurrentFTUEDone();
    Tutorial().MarkCurrentFTUEDone();
    Run<RunFixesCommand>(Root());
    EXPECT_TRUE(Tutorial().isFTUEComplete);
    EXPECT_THAT(Roster(), ElementsAre("0002_Ben"));
}

TEST_F(SaveDataFixes, AFixThatDoesNotApplyIsOnlyRecorded) {
    const std::function<void()> arrangements[] = {
        [&] { Tutorial().isFTUEComplete = true; },
        [&] { Tutorial().MarkCurrentFTUEDone(); },
        [&] { Tutorial().RemainingFTUEList.reset(), Tutorial().CompletedFTUESteps.reset(); },
    };
    for (const auto& arrange : arrangements) {
        CreatePlayer();
        arrange();
        // Taken after the arrangement, so that the one difference found is the work of the fix
        // command: its own record.
        const std::string before = Snapshot();
        Run<RunFixesCommand>(Root());
        EXPECT_THAT(Json::Differences(before, Snapshot()), ElementsAre("Root.Blackboard.CompletedFixes: 0 items != 1"));
    }
}

TEST_F(SaveDataFixes, AFixThatFailsStaysOutstanding) {
    // The fix moves the player to case 2, so removing that case's missions makes it fail on the
    // way.
    Content.Edit<StoryMissionsList>().RemoveAll([](const auto& row) { return row->CaseFile == 2; });
    EXPECT_EQ(Testing::FailureOf([&] { Run<RunFixesCommand>(Root()); }), "Case file not available");
    EXPECT_TRUE(AreOutstanding());
}

}  // namespace
}  // namespace Velmora::Model
