/*
 * Applies what players ask of an Underfire mission to the shared model, and sends a trusted reply
 * where the sender's own models have to follow. The methods test the mission's state and the
 * sender's role before they change anything or fill in a reply. The participant list ties the
 * commands together: a join stores the sender's characters there, and a later collect or cancel
 * reads them back so that the reply can release them. Starting and calling for help change only
 * the mission and send nothing.
 */
#include "model/missions/underfire/UnderfireSharedCommands.h"

#include "model/economy/RewardEntry.h"
#include "model/missions/WireNames.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/missions/underfire/UnderfireReplies.h"
#include "model/social/Discovery.h"

namespace Velmora::Model {
namespace {

UnderfireMissionSharedModel& MissionOf(const SharedCommandContext& context) {
    // The context's shared model must be an Underfire mission, since the result of the cast is
    // dereferenced at once.
    return *context.SharedModel.Cast<UnderfireMissionSharedModel>();
}

}  // namespace

DESCRIBE(JoinUnderfireMissionSharedCommand) {
    InMissions(type).Base<ISharedCommand>().FIELDS(PlayerName, PlayerCharacterRefIds, SupportMissionIndex, Inventory,
                                                   SocialMissions, PlayerInfo);
}

void JoinUnderfireMissionSharedCommand::Execute(SharedCommandContext& context) {
    auto& mission = MissionOf(context);
    // With MaxParticipants at 3, a fourth join is dropped, and so is a second join by the same
    // player.
    if (mission.Participants.Count() >= mission.MaxParticipants || mission.IsJoined(context.SenderId)) return;
    // Support missions are numbered from 1, as 0 marks the owner's entry. The owner's index must
    // be in range too, although 0 then replaces it.
    if (SupportMissionIndex < 1 || SupportMissionIndex > UnderfireMissionSharedModel::SupportMissionCount) return;
    // The join is counted in the sender's record, so one without a record never joins.
    if (!PlayerInfo) return;

    mission.Participants.Add({.PlayerId = context.SenderId,
                              .PlayerName = PlayerName,
                              .Characters = PlayerCharacterRefIds,
                              .SupportMission = context.SenderId == mission.OwnerId ? 0 : SupportMissionIndex});
    ++PlayerInfo->SUnderFireMissionsAided;

    JoinUnderfireMissionSuccessfulCommand reply;
    reply.PlayerCharacterRefIds = PlayerCharacterRefIds;
    reply.Inventory = Inventory;
    reply.SocialMissions = SocialMissions;
    reply.ModelId = context.SharedModelId;
    context.SendTrustedCommand(reply);
}

DESCRIBE(CollectUnderfireMissionSharedCommand) {
    InMissions(type).Base<ISharedCommand>().FIELDS(Inventory, SocialMissions, Cashier);
}

void CollectUnderfireMissionSharedCommand::Execute(SharedCommandContext& context) {
    auto& mission = MissionOf(context);
    const int sender = mission.IndexOfParticipant(context.SenderId);
    // The negative index has to be ruled out before the list is read with it. A participant who
    // has already collected leaves here as well.
    if (sender < 0 || mission.Participants[sender].RewardsCollected) return;

    CollectUnderfireMissionSuccessfulCommand reply;
    reply.Inventory = Inventory;
    reply.SocialMissions = SocialMissions;
    reply.Cashier = Cashier;
    reply.ModelId = context.SharedModelId;
    reply.CharacterRefIds = mission.Participants[sender].Characters;
    // Only the owner's reply names the base reward. The reply's Execute takes -1 as not being in
    // the ledger.
    reply.RewardId = context.SenderId == mission.OwnerId ? mission.Rewards->Id : -1;
    reply.CreatorRewardEntries = mission.GetEarnedRewards();
    reply.Creator = mission.OwnerId;

    // The mark is kept in the shared mission, so the next collect by this sender fails the test
    // above and gets no reply.
    mission.Participants[sender].RewardsCollected = true;
    context.SendTrustedCommand(reply);
}

DESCRIBE(CancelUnderfireMissionSharedCommand) {
    InMissions(type).Base<ISharedCommand>().FIELDS(PlayerCharacterRefIds, Inventory, SocialMissions);
}

void CancelUnderfireMissionSharedCommand::Execute(SharedCommandContext& context) {
    const auto& mission = MissionOf(context);
    if (mission.Participants.Count() > 1 || mission.IsStarted) return;
    // The line above leaves at most one participant, so an owner who has joined must be that one.
    // This is why front() below exists and is the owner's entry.
    if (context.SenderId != mission.OwnerId || !mission.IsJoined(context.SenderId)) return;

    CancelUnderfireMissionSuccessfulCommand reply;
    // Read from the mission and not from the command's own list, so the characters released are
    // those that the join stored.
    reply.PlayerCharacterRefIds = mission.Participants.front().Characters;
    reply.Inventory = Inventory;
    reply.SocialMissions = SocialMissions;
    reply.ModelId = context.SharedModelId;
    reply.Creator = mission.OwnerId;
    context.SendTrustedCommand(reply);
}

DESCRIBE(StartUnderfireMissionSharedCommand) {
    InMissions(type).Base<ISharedCommand>().FIELDS(Time);
}

void StartUnderfireMissionSharedCommand::Execute(SharedCommandContext& context) {
    auto& mission = MissionOf(context);
    if (context.SenderId != mission.OwnerId || mission.IsStarted) return;
    mission.IsStarted = true;
    // The time travels in the command, so each copy of the mission stores the same start.
    mission.StartTime = Time;
}

DESCRIBE(StartWatchingUnderfireMissionSharedCommand) {
    InMissions(type).Base<ISharedCommand>().FIELDS(SocialMissions);
}

void StartWatchingUnderfireMissionSharedCommand::Execute(SharedCommandContext& context) {
    auto& mission = MissionOf(context);
    const auto isSender = [&](const auto& watcher) { return watcher.PlayerId == context.SenderId; };
    // Asking again adds no second watcher. With ViewSlotsForOthers at 2 the third player is
    // dropped, and at 0 nobody can watch.
    if (mission.Watchers.Any(isSender) || mission.Watchers.Count() >= mission.ViewSlotsForOthers) return;
    mission.Watchers.Add({.PlayerId = context.SenderId});

    StartWatchingUnderfireMissionSuccessfulCommand reply;
    reply.SocialMissions = SocialMissions;
    reply.ModelId = context.SharedModelId;
    reply.OwnerId = mission.OwnerId;
    reply.X = mission.PositionX;
    reply.Y = mission.PositionY;
    context.SendTrustedCommand(reply);
}

DESCRIBE(CallForHelpWatchingUnderfireMissionSharedCommand) {
    InMissions(type).Base<ISharedCommand>();
}

void CallForHelpWatchingUnderfireMissionSharedCommand::Execute(SharedCommandContext& context) {
    auto& mission = MissionOf(context);
    // Calling again leaves the flag as it is, so a repeat needs no test.
    if (context.SenderId == mission.OwnerId) mission.SupportCalled = true;
}

DESCRIBE(SetUnderfireMissionPositionSharedCommand) {
    InMissions(type).Base<ISharedCommand>().FIELDS(PositionX, PositionY);
}

}  // namespace Velmora::Model
