/*
 * Changes a raid's watchers, participants, start time and claims for the sender, who is known from
 * the context and not from a field. A player first watches, then joins with the record made for
 * watching, and can then fight and collect. Outcomes that the player's side must learn of go back
 * as trusted commands.
 */
#include "model/missions/raids/RaidSharedCommands.h"

#include "core/types/Describe.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/raids/RaidReplies.h"

namespace Velmora::Model {
namespace {

// Requires that the command was published under a raid's id, since the result of the cast is
// dereferenced at once.
HVTMissionSharedModel& RaidOf(const SharedCommandContext& context) {
    return *context.SharedModel.Cast<HVTMissionSharedModel>();
}

bool IsFull(const HVTMissionSharedModel& raid) {
    return raid.Participants.Count() >= raid.MaxParticipants;
}

}  // namespace

DESCRIBE(TryStartWatchingHVTMissionSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(SocialMissions);
}

void TryStartWatchingHVTMissionSharedCommand::Execute(SharedCommandContext& context) {
    auto& raid = RaidOf(context);
    // The creator takes up one of the watchers' places: with MaxWatchers at 10, nine others fit.
    // Both limits are tested before an existing watcher is recognised, so a full raid refuses that
    // player too.
    if (IsFull(raid) || raid.Watchers.Count() >= raid.MaxWatchers) {
        StartWatchingHVTMissionFailedCommand refusal;
        refusal.SocialMissions = SocialMissions;
        refusal.ModelId = context.SharedModelId;
        context.SendTrustedCommand(refusal);
        return;
    }
    if (raid.Watchers.Contains(context.SenderId)) return;

    // Relies on the creator being a watcher from the raid's creation. The new record has no
    // position yet, so the reply takes the creator's.
    const auto creator = raid.Watchers.At(raid.Creator);
    raid.Watchers.Add(context.SenderId, New<HVTMissionSharedModel::Participant>());

    StartWatchingHVTMissionSuccessfulCommand reply;
    reply.SocialMissions = SocialMissions;
    reply.ModelId = context.SharedModelId;
    reply.X = creator->MapCoordinateX;
    reply.Y = creator->MapCoordinateY;
    context.SendTrustedCommand(reply);
}

DESCRIBE(PublishHVTMissionCommandMissionSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(StarTime);
}

void PublishHVTMissionCommandMissionSharedCommand::Execute(SharedCommandContext& context) {
    auto& raid = RaidOf(context);
    if (context.SenderId == raid.Creator) raid.StartTime = StarTime;
}

DESCRIBE(JoinHVTMissionSharedCommand) {
    type.Base<ISharedCommand>();
}

void JoinHVTMissionSharedCommand::Execute(SharedCommandContext& context) {
    auto& raid = RaidOf(context);
    if (IsFull(raid)) {
        context.SendTrustedCommand(JoinHVTMissionFailedCommand());
        return;
    }
    const auto watcher = raid.Watchers.ValueOr(context.SenderId);
    // TryAdd leaves an existing entry alone, so joining again keeps the attempts and scores.
    if (watcher && raid.Participants.TryAdd(context.SenderId, watcher)) {
        context.SendTrustedCommand(JoinHVTMissionSuccessfulCommand());
    }
}

DESCRIBE(CollectHVTMissionSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Inventory, SocialMissions, Cashier);
}

void CollectHVTMissionSharedCommand::Execute(SharedCommandContext& context) {
    auto& raid = RaidOf(context);
    CollectHVTMissionSuccessfulCommand reply;
    for (int i = 0; i < raid.MissionsGoals.Count(); ++i) {
        auto& goal = raid.MissionsGoals[i];
        // Done before the test, so that the list exists when the sender is added below.
        if (!goal.Claimed) goal.Claimed.emplace();
        if (!raid.CanClaim(i, context.SenderId)) continue;
        reply.RewardEntries.Add(goal.Rewards);
        // Recorded with the claim itself and not when the reply arrives, so a second request sent
        // meanwhile finds the goal claimed.
        goal.Claimed->Add(context.SenderId);
    }
    if (reply.RewardEntries.empty()) return;

    reply.SocialMissions = SocialMissions;
    reply.Cashier = Cashier;
    reply.ModelId = context.SharedModelId;
    reply.Creator = raid.Creator;
    context.SendTrustedCommand(reply);
}

DESCRIBE(SetHVTMissionPositionSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(PositionX, PositionY);
}

}  // namespace Velmora::Model
