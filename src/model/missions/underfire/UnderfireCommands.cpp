/*
 * Carries out the player's commands on Underfire missions, along three paths. Joining, collecting,
 * cancelling, starting, watching and calling for help each fill a shared command and publish it to
 * the mission named by ModelId, without changing the mission here. The two load commands ask the
 * context for shared models by id. Pruning and moving publish nothing and work on the player's own
 * list, SocialMissions->UnderfireMissions, which is also the list that LoadUnderFireMissions
 * walks.
 */
#include "model/missions/underfire/UnderfireCommands.h"

#include "model/character/CharacterInventoryModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/WireNames.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/underfire/UnderfireSharedCommands.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"

namespace Velmora::Model {

DESCRIBE(JoinUnderfireMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(Player, PlayerCharacterRefIds, ModelId, Inventory, SocialMissions,
                                                 SupportMissionIndex, PlayerInfo);
}

// A null `playerInfo` is replaced by a blank record, so a command built this way carries one in
// either case.
JoinUnderfireMissionCommand::JoinUnderfireMissionCommand(ModelRef<PlayerModel> player,
                                                         ModelRef<CharacterInventoryModel> roster,
                                                         ModelRef<SocialMissionsModel> socialMissions, Guid modelId,
                                                         List<int64_t> team, int32_t supportMission,
                                                         Shared<Discovery::PlayerDataInfoDiscovery> playerInfo)
    : Player(player),
      PlayerCharacterRefIds(std::move(team)),
      ModelId(modelId),
      Inventory(roster),
      SocialMissions(socialMissions),
      SupportMissionIndex(supportMission),
      PlayerInfo(playerInfo ? std::move(playerInfo) : New<Discovery::PlayerDataInfoDiscovery>()) {}

// Stops at the first character that fails, and an empty team passes. It reserves nothing itself.
std::optional<Refusal> JoinUnderfireMissionCommand::Check(const CheckContext&) const {
    for (const int64_t refId : PlayerCharacterRefIds) {
        // Has to come before the next line, which dereferences the roster item without testing it.
        if (auto refusal = Inventory->RefuseUnlessHeld(refId, TeamUnfit)) return refusal;
        if (Inventory->GetItemByModelRef(refId)->IsReserved) return Refuse(TeamUnfit, "Character is already reserved");
    }
    return std::nullopt;
}

void JoinUnderfireMissionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    JoinUnderfireMissionSharedCommand join;
    // Read when the command executes, so the mission gets the name the player has at that moment
    // and not the one from when the command was built.
    join.PlayerName = Player->GetFullName();
    join.PlayerCharacterRefIds = PlayerCharacterRefIds;
    join.SupportMissionIndex = SupportMissionIndex;
    join.Inventory = Inventory;
    join.SocialMissions = SocialMissions;
    join.PlayerInfo = PlayerInfo;
    context.PublishCommand(ModelId, join);
}

DESCRIBE(CollectUnderfireMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(ModelId, Inventory, SocialMissions, Cashier);
}

// Hands over the same two models as a cancel, and the cashier as well.
void CollectUnderfireMissionCommand::Execute(ModelCommandContext& context) {
    CollectUnderfireMissionSharedCommand collect;
    collect.Inventory = Inventory;
    collect.SocialMissions = SocialMissions;
    collect.Cashier = Cashier;
    context.PublishCommand(ModelId, collect);
}

DESCRIBE(CancelUnderfireMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(ModelId, Inventory, SocialMissions);
}

void CancelUnderfireMissionCommand::Execute(ModelCommandContext& context) {
    CancelUnderfireMissionSharedCommand cancel;
    cancel.Inventory = Inventory;
    cancel.SocialMissions = SocialMissions;
    context.PublishCommand(ModelId, cancel);
}

DESCRIBE(StartUnderfireMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(ModelId);
}

void StartUnderfireMissionCommand::Execute(ModelCommandContext& context) {
    StartUnderfireMissionSharedCommand start;
    // The start time is that of this command's execution, taken from the context; the sender does
    // not supply it.
    start.Time = context.Time;
    context.PublishCommand(ModelId, start);
}

DESCRIBE(StartWatchingUnderfireMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(SocialMissions, ModelId);
}

void StartWatchingUnderfireMissionCommand::Execute(ModelCommandContext& context) {
    StartWatchingUnderfireMissionSharedCommand watch;
    watch.SocialMissions = SocialMissions;
    context.PublishCommand(ModelId, watch);
}

DESCRIBE(CallForHelpUnderfireMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(Player, ModelId);
}

void CallForHelpUnderfireMissionCommand::Execute(ModelCommandContext& context) {
    // Nothing is filled in: ModelId alone says which mission is meant.
    context.PublishCommand(ModelId, CallForHelpWatchingUnderfireMissionSharedCommand());
}

DESCRIBE(LoadUnderFireMission) {
    InMissions(type).Base<ModelCommand>().FIELDS(SocialMissionsModelId);
}

void LoadUnderFireMission::Execute(ModelCommandContext& context) {
    // Goes straight to the id without looking in the player's list, so it can also load a mission
    // that the player does not follow.
    context.LoadSharedModel(SocialMissionsModelId);
}

DESCRIBE(LoadUnderFireMissions) {
    InMissions(type).Base<ModelCommand>().FIELDS(SocialMissionsModel);
}

void LoadUnderFireMissions::Execute(ModelCommandContext& context) {
    // One load for each entry in the list as it stands at execution; an empty list loads nothing.
    for (const auto& position : SocialMissionsModel->UnderfireMissions) context.LoadSharedModel(position->Id);
}

DESCRIBE(PruneUnderfireMissionsCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(SocialMissions, ModelGuid);
}

void PruneUnderfireMissionsCommand::Execute(ModelCommandContext&) {
    // Only the player's list is handed over, so the shared mission and its Watchers are not
    // touched from here.
    SocialMissionsModel::Unfollow(SocialMissions->UnderfireMissions, ModelGuid);
}

DESCRIBE(SetUnderfireMissionPositionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(SocialMissions, ModelId, PositionX, PositionY);
}

void SetUnderfireMissionPositionCommand::Execute(ModelCommandContext&) {
    // Concerns the position kept in the player's list. PositionX and PositionY of the shared
    // mission stay as they are.
    SocialMissionsModel::Move(SocialMissions->UnderfireMissions, ModelId, PositionX, PositionY);
}

}  // namespace Velmora::Model
