/*
 * Applies a raid's answers to the models of the player who asked, by updating the list of followed
 * raids or paying out claimed rewards. The raid has already made its decision and changed its own
 * state by then.
 */
#include "model/missions/raids/RaidReplies.h"

#include "core/types/Describe.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/social/SocialMissionsModel.h"

namespace Velmora::Model {

DESCRIBE(StartWatchingHVTMissionSuccessfulCommand) {
    type.Base<TrustedCommand>().FIELDS(SocialMissions, ModelId, X, Y);
}

void StartWatchingHVTMissionSuccessfulCommand::Execute(ModelCommandContext&) {
    SocialMissionsModel::Follow(SocialMissions->HighValueTargetMissions, ModelId, X, Y);
}

DESCRIBE(StartWatchingHVTMissionFailedCommand) {
    type.Base<TrustedCommand>().FIELDS(SocialMissions, ModelId);
}

void StartWatchingHVTMissionFailedCommand::Execute(ModelCommandContext&) {
    // After a first request there is nothing to remove, as a raid is listed only once the
    // successful answer arrives.
    SocialMissionsModel::Unfollow(SocialMissions->HighValueTargetMissions, ModelId);
}

DESCRIBE(JoinHVTMissionSuccessfulCommand) {
    type.Base<TrustedCommand>().FIELDS(SocialMissions, ModelId);
}

DESCRIBE(JoinHVTMissionFailedCommand) {
    type.Base<TrustedCommand>().FIELDS(SocialMissions, ModelId);
}

DESCRIBE(CollectHVTMissionSuccessfulCommand) {
    type.Base<TrustedCommand>().FIELDS(SocialMissions, Cashier, ModelId, RewardEntries, Creator);
}

void CollectHVTMissionSuccessfulCommand::Execute(ModelCommandContext& context) {
    // Pays only while the raid is still on the player's list. The last argument tells whether this
    // player created it.
    if (SocialMissions->GetHVTById(ModelId))
        GiveSharedRewards(context, *Cashier, RewardEntries, context.PublicId == Creator);
}

}  // namespace Velmora::Model
