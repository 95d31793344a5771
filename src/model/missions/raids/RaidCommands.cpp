/*
 * Carries out what a player asks about raids, in two ways. Requests that concern the raid itself
 * are wrapped in a shared command and published under its id, so their outcome is decided there.
 * The others work at once on the player's own list of followed raids, on the search cool-down, or
 * on which raids are loaded.
 */
#include "model/missions/raids/RaidCommands.h"

#include "core/types/Describe.h"
#include "model/RandomModel.h"
#include "model/content/MapTables.h"
#include "model/missions/raids/RaidSharedCommands.h"
#include "model/missions/raids/SubtractiveRandom.h"
#include "model/missions/social/SocialMissionsModel.h"

namespace Velmora::Model {

DESCRIBE(TryStartWatchingHVTMissionCommand) {
    type.Base<ModelCommand>().FIELDS(Player, ModelId, SocialMissions);
}

// Only the list to be updated goes along, since the raid learns who is asking from the sender's id
// in its context.
void TryStartWatchingHVTMissionCommand::Execute(ModelCommandContext& context) {
    TryStartWatchingHVTMissionSharedCommand watch;
    watch.SocialMissions = SocialMissions;
    context.PublishCommand(ModelId, watch);
}

DESCRIBE(PublishHVTMissionCommand) {
    type.Base<ModelCommand>().FIELDS(Player, ModelId);
}

void PublishHVTMissionCommand::Execute(ModelCommandContext& context) {
    PublishHVTMissionCommandMissionSharedCommand start;
    start.StarTime = context.Time;
    context.PublishCommand(ModelId, start);
}

DESCRIBE(JoinHVTMissionCommand) {
    type.Base<ModelCommand>().FIELDS(MissionId);
}

void JoinHVTMissionCommand::Execute(ModelCommandContext& context) {
    context.PublishCommand(MissionId, JoinHVTMissionSharedCommand());
}

DESCRIBE(CollectHVTMissionCommand) {
    type.Base<ModelCommand>().FIELDS(ModelId, SocialMissions, Cashier);
}

// Names no goals: the raid works out what is due. Both references come back with the rewards.
void CollectHVTMissionCommand::Execute(ModelCommandContext& context) {
    CollectHVTMissionSharedCommand collect;
    collect.SocialMissions = SocialMissions;
    collect.Cashier = Cashier;
    context.PublishCommand(ModelId, collect);
}

DESCRIBE(StartWatchingHVTMissionCommand) {
    type.Base<ModelCommand>().FIELDS(SocialMissions, ModelId, X, Y);
}

void StartWatchingHVTMissionCommand::Execute(ModelCommandContext&) {
    SocialMissionsModel::Follow(SocialMissions->HighValueTargetMissions, ModelId, X, Y);
}

DESCRIBE(ClearHVTMissionCommand) {
    type.Base<ModelCommand>().FIELDS(SocialMissions, ModelGuid, IsCreator);
}

void ClearHVTMissionCommand::Execute(ModelCommandContext& context) {
    const bool wasFollowed = SocialMissionsModel::Unfollow(SocialMissions->HighValueTargetMissions, ModelGuid);
    // Lowered only if the raid was still on the list, so clearing it twice counts once. The
    // unloading below happens either way.
    if (wasFollowed && IsCreator) --SocialMissions->EscalatedCount;
    context.UnloadSharedModel(ModelGuid);
}

DESCRIBE(SetHVTMissionPositionCommand) {
    type.Base<ModelCommand>().FIELDS(SocialMissions, ModelId, PositionX, PositionY);
}

void SetHVTMissionPositionCommand::Execute(ModelCommandContext&) {
    SocialMissionsModel::Move(SocialMissions->HighValueTargetMissions, ModelId, PositionX, PositionY);
}

DESCRIBE(LoadHVTMission) {
    type.Base<ModelCommand>().FIELDS(SocialMissionsModelId);
}

void LoadHVTMission::Execute(ModelCommandContext& context) {
    context.LoadSharedModel(SocialMissionsModelId);
}

DESCRIBE(LoadHVTMissions) {
    type.Base<ModelCommand>().FIELDS(SocialMissionsModel);
}

void LoadHVTMissions::Execute(ModelCommandContext& context) {
    for (const auto& position : SocialMissionsModel->HighValueTargetMissions) context.LoadSharedModel(position->Id);
}

DESCRIBE(SetHVTSearchTimeCommand) {
    type.Base<ModelCommand>().FIELDS(SocialMissions);
}

void SetHVTSearchTimeCommand::Execute(ModelCommandContext& context) {
    // Seconds, the lower bound first. Next leaves out the upper one, so a range of 30 and 60 gives
    // 30 to 59.
    const List<int32_t> range = context.ContentManager.Table<MapConfigList>().First()->GetHVTCooldownPopulationSec();
    const int64_t seconds = SubtractiveRandom(RandomModel::SeedOf(context.Time)).Next(range[0], range[1]);
    // The model's times are in milliseconds, so a draw of 45 adds 45'000.
    SocialMissions->NextNoGroupSearch = context.Time + seconds * 1'000;
}

}  // namespace Velmora::Model
