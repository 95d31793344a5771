/*
 * Carries out accepted Underfire requests on the asking player's own models. Joining or watching
 * puts the mission in UnderfireMissions, and collecting or cancelling takes it out again. Joining
 * also reserves the player's characters, which either ending releases. Both endings call Unfollow
 * first, because its result decides what else they may do.
 */
#include "model/missions/underfire/UnderfireReplies.h"

#include "model/character/CharacterInventoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/WireNames.h"
#include "model/missions/social/SocialMissionsModel.h"

namespace Velmora::Model {

DESCRIBE(JoinUnderfireMissionSuccessfulCommand) {
    InMissions(type).Base<TrustedCommand>().FIELDS(PlayerCharacterRefIds, Inventory, SocialMissions, ModelId);
}

void JoinUnderfireMissionSuccessfulCommand::Execute(ModelCommandContext&) {
    SocialMissionsModel::Follow(SocialMissions->UnderfireMissions, ModelId, 0, 0);
    SetReserved(*Inventory, PlayerCharacterRefIds, true);
}

DESCRIBE(CollectUnderfireMissionSuccessfulCommand) {
    InMissions(type).Base<TrustedCommand>().FIELDS(Inventory, SocialMissions, Cashier, ModelId, CharacterRefIds,
                                                   RewardId, CreatorRewardEntries, Creator);
}

void CollectUnderfireMissionSuccessfulCommand::Execute(ModelCommandContext& context) {
    // A collect for a mission that is no longer followed ends here, so a repeated reply gives no
    // second reward.
    if (!SocialMissionsModel::Unfollow(SocialMissions->UnderfireMissions, ModelId)) return;
    if (context.PublicId == Creator) --SocialMissions->EscalatedCount;
    SetReserved(*Inventory, CharacterRefIds, false);

    // With -1 the ledger is not searched and the result is false. An id of 0 counts as a real id,
    // but it still needs an entry in the ledger.
    const bool isInLedger = RewardId >= 0 && Cashier->GetRewardEntryById(RewardId);
    SocialMissions->UnderfireRewardEntries.Set(ModelId,
                                               GiveSharedRewards(context, *Cashier, CreatorRewardEntries, isInLedger));
    context.UnloadSharedModel(ModelId);
}

DESCRIBE(CancelUnderfireMissionSuccessfulCommand) {
    InMissions(type).Base<TrustedCommand>().FIELDS(PlayerCharacterRefIds, Inventory, SocialMissions, ModelId, Creator);
}

void CancelUnderfireMissionSuccessfulCommand::Execute(ModelCommandContext& context) {
    // Only the count depends on this result; the characters are released either way.
    const bool wasFollowed = SocialMissionsModel::Unfollow(SocialMissions->UnderfireMissions, ModelId);
    if (wasFollowed && context.PublicId == Creator) --SocialMissions->EscalatedCount;
    SetReserved(*Inventory, PlayerCharacterRefIds, false);
}

DESCRIBE(StartWatchingUnderfireMissionSuccessfulCommand) {
    InMissions(type).Base<TrustedCommand>().FIELDS(SocialMissions, ModelId, OwnerId, X, Y);
}

void StartWatchingUnderfireMissionSuccessfulCommand::Execute(ModelCommandContext&) {
    // A watcher's entry gets the mission's position, where a joiner's gets 0, 0, and no characters
    // are reserved.
    SocialMissionsModel::Follow(SocialMissions->UnderfireMissions, ModelId, X, Y);
}

}  // namespace Velmora::Model
