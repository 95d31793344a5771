/*
 * Takes a mission under fire from its creation by the owner to its payment or cancellation, with
 * other players who join or are turned away. The constructor lets a timed mission of the owner
 * escalate, and Open turns that into the shared mission. Open has to run before Watch, Join,
 * Cancel or Collect, because the relay needs a copy with every player. These four return the
 * number of replies, so 1 means that the command was taken and 0 that it was dropped. The results
 * are read from the shared copy and from each player's own models.
 */
#include "SharedMissionTest.h"
#include "model/content/SocialMissionTables.h"
#include "model/missions/underfire/CreateUnderfireMissionCommand.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/missions/underfire/UnderfireSharedCommands.h"

namespace Velmora::Model {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// The owner's Ada has come under fire at (4, 5), for two hours.
class Underfire : public SharedMissionTest<UnderfireMissionSharedModel> {
protected:
    static constexpr int64_t Minute = 60'000;
    Shared<TimedMissionProgress> _origin;

    Underfire() {
        // No character fits Cover's rarity of 5, while Cleo fits Decoy's of 2, so the search for a
        // required character is tried both ways. The slots differ so that one supporter fills
        // Decoy but only half of Cover.
        owner.AddRows<UnderfireMissionsList>(R"(
            Id      Slots  AlignmentRequirement  SpecificCharacterRarityRequirement  RewardBox
            Cover   2      3                     5                                   Cash
            Decoy   1      3                     2                                   Cash
            Escort  4      0                     0                                   Cash)");
        owner.AddRows<UnderFireMissionReductionList>("MissionTimeMins ReductionPerSupportMissionMins\n120 30");
        // Has to come before Play, which collects the mission and so settles whether it escalates.
        // Level 4 unlocks this kind and not yet the raid.
        owner.Player().Level = 4;
        _origin = owner.Play({owner.ada});
        owner.Run<SetTimedMissionLocationCommand>(owner.Timed(), _origin->RefId, 4, 5);
    }

    Shared<ModelCommand> Create() {
        return New<CreateUnderfireMissionCommand>(owner.Root()->Player, _origin, owner.Wallet(), owner.Roster());
    }
    // The order is fixed: Host needs the model that the command has just created, and Watch needs
    // the copies that Host hands out.
    void Open() {
        owner.Execute(Create());
        Host();
        Watch(owner);
    }
    int Watch(Player& player) { return Act<StartWatchingUnderfireMissionCommand>(player, player.Social(), id); }
    // The supporter always sends Ben. Support missions are numbered from 1, so 1 stands for
    // SupportMissions[0].
    int Join(Player& player, int32_t supportMission,
             Shared<Discovery::PlayerDataInfoDiscovery> record = New<Discovery::PlayerDataInfoDiscovery>()) {
        return Act<JoinUnderfireMissionCommand>(player, player.Root()->Player, player.Roster(), player.Social(), id,
                                                List<int64_t>{player.ben}, supportMission, record);
    }
    int Cancel(Player& player) {
        return Act<CancelUnderfireMissionCommand>(player, player.Roster(), player.Social(), id);
    }
    int Collect(Player& player) {
        return Act<CollectUnderfireMissionCommand>(player, id, player.Roster(), player.Social(), player.Wallet());
    }
};

TEST_F(Underfire, IsCreatedOnceFromTwoDifferentSupportMissions) {
    _origin->EscalationType = TimedMissionProgress::EscalationTypes::HighValueTarget;
    owner.Execute(Create());
    EXPECT_TRUE(owner.Services.CreatedSharedModels.empty() && !_origin->EscalationResolved)
        << "a raid is made elsewhere";
    _origin->EscalationType = TimedMissionProgress::EscalationTypes::Underfire;

    Open();
    owner.Execute(Create());
    EXPECT_EQ(owner.Services.CreatedSharedModels.Count(), 1);

    const auto& support = Copy().SupportMissions;
    EXPECT_TRUE(support[0].MissionId == "Decoy" && support[1].MissionId == "Cover");
    // Pins the number of draws, so one added or dropped shows up even when the outcome happens to
    // be the same.
    EXPECT_EQ(Copy().Random.CallCount, 5);
    // Equals the owner and the slots of both support missions, 1 + 1 + 2.
    EXPECT_EQ(Copy().MaxParticipants, 4);
    EXPECT_EQ(support[0].RequiredCharacterId, "0003_Cleo");
    // A search that finds nobody is not a failure: Cover goes without a required character and
    // leaves a warning.
    EXPECT_TRUE(support[1].RequiredCharacterId.IsNull());
    EXPECT_THAT(owner.Services.Warnings,
                ElementsAre("Error finding character with rarity 5 to Under fire mission requirement."));
    EXPECT_THAT(*Copy().Participants.front().CharacterIds, ElementsAre("0001_Ada"));
    // The place was set on the timed mission in the constructor and has come along.
    EXPECT_EQ(owner.Social()->GetUnderFireById(id)->MapCoordinateY, 5);
}

TEST_F(Underfire, IsRefusedBeforeAnyPullWhenTheSupportMissionsAreBroken) {
    owner.Row<UnderfireMissionsList>("Cover").Slots = 0;
    EXPECT_THAT(owner.ContentFailureOf(Create()), HasSubstr("no slots"));
    // Each table gets past the point where the one before it failed. These rows have slots but
    // share one id, and the next have two ids but an unknown reward box.
    owner.SetRows<UnderfireMissionsList>("Id Slots\nCover 1\nCover 2");
    EXPECT_THAT(owner.ContentFailureOf(Create()), HasSubstr("two different"));
    owner.SetRows<UnderfireMissionsList>("Id Slots RewardBox\nCover 1 Cash\nDecoy 1 Unreleased");
    EXPECT_EQ(owner.ContentFailureOf(Create()), "Gachabox not found, id: Unreleased");
}

TEST_F(Underfire, IsShortenedBySupportersAndPaysEverybodyForFilledSlots) {
    Open();
    EXPECT_EQ(Join(friendA, 1) + Join(friendB, 2), 2);
    EXPECT_TRUE(friendA.IsReserved(friendA.ben) && friendA.Social()->GetUnderFireById(id));
    EXPECT_EQ(Testing::FailureOf([&] { Join(friendA, 2); }), "Character is already reserved");

    // Calling for help and starting are up to the owner, so both are ignored when they come from
    // friendA.
    Act<CallForHelpUnderfireMissionCommand>(friendA, friendA.Root()->Player, id);
    Act<StartUnderfireMissionCommand>(friendA, id);
    EXPECT_FALSE(Copy().SupportCalled || Copy().IsStarted);
    Act<CallForHelpUnderfireMissionCommand>(owner, owner.Root()->Player, id);
    Act<StartUnderfireMissionCommand>(owner, id);
    owner.Time += 5 * Minute;
    // Starting again does not restart the clock, so the 5 minutes gone still count. Decoy's only
    // slot is filled and takes off 30 minutes, and Cover has one of two filled and takes off 15,
    // which leaves 120 - 30 - 15 - 5 = 70.
    Act<StartUnderfireMissionCommand>(owner, id);
    EXPECT_EQ(Copy().TimeRemaining(owner.Time), (120 - 30 - 15 - 5) * Minute);
    EXPECT_TRUE(Copy().CreateDiscovery(id)->SupportCalled);

    // Read before collecting, because friendB's entries take the next ids of their own cashier,
    // not those in the shared model.
    const int64_t nextId = friendB.Cashier().RewardEntryCount;
    EXPECT_EQ(Collect(owner) + Collect(friendB), 2);
    // The owner has collected already, and the stranger never joined.
    EXPECT_EQ(Collect(owner) + Collect(stranger), 0);
    // The owner is paid the mission's own reward and that of Decoy, which is full. Cover is half
    // filled and adds nothing.
    EXPECT_THAT(GivenFrom(RewardSource::UnderfireMission, owner),
                ElementsAre(Copy().Rewards->Id, Copy().SupportMissions[0].Rewards->Id));
    EXPECT_THAT(GivenFrom(RewardSource::UnderfireMission, friendB), ElementsAre(nextId, nextId + 1));
    EXPECT_THAT(friendB.Social()->UnderfireRewardEntries.At(id), ElementsAre(nextId, nextId + 1));
    EXPECT_FALSE(owner.IsReserved(owner.ada) || friendB.IsReserved(friendB.ben) ||
                 owner.Social()->GetUnderFireById(id));
    EXPECT_TRUE(owner.Social()->EscalatedCount == 0 && friendB.Social()->EscalatedCount == 0);
    EXPECT_THAT(owner.Services.Calls, Contains("UnloadSharedModel " + id.ToString()));
}

TEST_F(Underfire, IsCancelledOnlyByAnOwnerWhoIsAlone) {
    Open();
    EXPECT_EQ(Cancel(stranger), 0);
    Act<StartUnderfireMissionCommand>(owner, id);
    EXPECT_EQ(Cancel(owner), 0) << "started";
    // Cleared on every copy, because Relay compares them all after the next command.
    for (Player* holder : everybody) CopyOf(*holder)->IsStarted = false;
    // The second cancel is answered too but undoes nothing more, so the count below stays at 0 and
    // does not turn negative.
    EXPECT_EQ(Cancel(owner) + Cancel(owner), 2);
    EXPECT_FALSE(owner.IsReserved(owner.ada) || owner.Social()->GetUnderFireById(id));
    EXPECT_EQ(owner.Social()->EscalatedCount, 0);
    Join(friendA, 1);
    // The owner is no longer alone, so the mission has to go on.
    EXPECT_EQ(Cancel(owner), 0);
}

TEST_F(Underfire, DropsWhatItHasNoRoomOrNumberFor) {
    Open();
    // Only 1 and 2 name a support mission. Taking one off INT32_MIN to get an index would
    // overflow, so the range has to be tested first.
    for (const int32_t number : {0, 3, -1, INT32_MIN}) EXPECT_EQ(Join(friendA, number), 0) << number;
    // The owner has been a participant and a watcher since Open, and neither can be had twice.
    EXPECT_EQ(Join(owner, 1) + Watch(owner), 0);
    // With both limits at 2 the owner and friendA fill the mission, so friendB can neither join
    // nor watch, and the refusal leaves Ben free.
    for (Player* holder : everybody) CopyOf(*holder)->MaxParticipants = CopyOf(*holder)->ViewSlotsForOthers = 2;
    EXPECT_EQ(Join(friendA, 2) + Watch(friendA), 2);
    EXPECT_EQ(Join(friendB, 2) + Watch(friendB), 0);
    EXPECT_FALSE(friendB.IsReserved(friendB.ben));

    // Changes the stranger's copy alone, which works here because no relay follows to compare it.
    // A participant whose number lies beyond the two support missions shortens nothing.
    Copy().Participants.back().SupportMission = 3;
    EXPECT_EQ(Copy().GetCurrentDuration(), 120 * Minute);
}

TEST_F(Underfire, TakesAJoinOnlyWithTheRecordThatCountsIt) {
    Open();
    JoinUnderfireMissionSharedCommand join;
    join.SupportMissionIndex = 1;
    // Applied straight to the copies, past the player's own command, which fills in a blank record
    // when there is none.
    for (Player* holder : everybody) holder->RunShared(id, stranger.PublicId, join);
    EXPECT_FALSE(Copy().IsJoined(stranger.PublicId)) << "a join without a record is dropped";
    join.PlayerInfo = New<Discovery::PlayerDataInfoDiscovery>();
    for (Player* holder : everybody) holder->RunShared(id, stranger.PublicId, join);
    EXPECT_TRUE(Copy().IsJoined(stranger.PublicId)) << "every other field may be left out";
    EXPECT_TRUE(owner.Services.Inbox.empty());
    // Taken out of the inbox instead of delivered, as the stranger has run no command that this
    // reply would complete.
    EXPECT_EQ(std::exchange(stranger.Services.Inbox, {}).Count(), 1) << "the reply goes to the sender";

    // A player whose own record has not come yet sends a blank one.
    EXPECT_EQ(Join(friendA, 1, nullptr), 1);
    EXPECT_TRUE(friendA.IsReserved(friendA.ben));
}

}  // namespace

}  // namespace Velmora::Model
