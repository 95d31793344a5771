/*
 * Declares the commands with which a player watches, places, starts, joins, collects from and
 * clears raids, and loads them. Each holds just the ids and model references that its Execute
 * needs to pass on or act upon, and can be built empty or with its fields filled. A single raid is
 * given by its id, under which its shared model is addressed, while the player's own models are
 * given as references.
 */
#pragma once

#include "model/Sdk.h"

// What a player does about a raid. The first four only publish their shared command.

namespace Velmora::Model {

/// Asks to follow somebody else's raid.
class TryStartWatchingHVTMissionCommand : public ModelCommand {
public:
    ModelRef<PlayerModel> Player;
    Guid ModelId;
    // The asker's own list. It travels to the raid and back, and changes only when the answer
    // arrives.
    ModelRef<SocialMissionsModel> SocialMissions;

    TryStartWatchingHVTMissionCommand() = default;
    TryStartWatchingHVTMissionCommand(ModelRef<PlayerModel> player, Guid modelId,
                                      ModelRef<SocialMissionsModel> socialMissions)
        : Player(player), ModelId(modelId), SocialMissions(socialMissions) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<TryStartWatchingHVTMissionCommand>& type);
};

/// Starts the raid's clock.
class PublishHVTMissionCommand : public ModelCommand {
public:
    ModelRef<PlayerModel> Player;
    Guid ModelId;

    PublishHVTMissionCommand() = default;
    PublishHVTMissionCommand(ModelRef<PlayerModel> player, Guid modelId) : Player(player), ModelId(modelId) {}

    // The raid ignores the published command unless the sender is its creator.
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<PublishHVTMissionCommand>& type);
};

// Turns a watcher into a participant, so the player must be watching the raid first. The player's
// own list of followed raids does not change by it.
class JoinHVTMissionCommand : public ModelCommand {
public:
    Guid MissionId;

    JoinHVTMissionCommand() = default;
    explicit JoinHVTMissionCommand(Guid modelId) : MissionId(modelId) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<JoinHVTMissionCommand>& type);
};

// Asks for the rewards of all goals completed and not yet claimed. It can be sent again as further
// goals are completed, because the raid keeps a list of claimants for each goal.
class CollectHVTMissionCommand : public ModelCommand {
public:
    Guid ModelId;
    ModelRef<SocialMissionsModel> SocialMissions;
    // Receives the rewards when the raid's answer arrives, not when this command runs.
    ModelRef<CashierModel> Cashier;

    CollectHVTMissionCommand() = default;
    CollectHVTMissionCommand(Guid modelId, ModelRef<SocialMissionsModel> socialMissions, ModelRef<CashierModel> cashier)
        : ModelId(modelId), SocialMissions(socialMissions), Cashier(cashier) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CollectHVTMissionCommand>& type);
};

/// Follows the player's own raid, which has them as a watcher from its creation.
class StartWatchingHVTMissionCommand : public ModelCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;
    // The place on the player's map. For somebody else's raid it comes with the raid's answer
    // instead, taken from the creator's record.
    int32_t X = 0;
    int32_t Y = 0;

    StartWatchingHVTMissionCommand() = default;
    StartWatchingHVTMissionCommand(ModelRef<SocialMissionsModel> socialMissions, Guid modelId, int32_t x, int32_t y)
        : SocialMissions(socialMissions), ModelId(modelId), X(x), Y(y) {}

    // Changes the list at once, without a request to the raid.
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<StartWatchingHVTMissionCommand>& type);
};

/// Stops following a raid and unloads it.
class ClearHVTMissionCommand : public ModelCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelGuid;
    // Set by the caller for a raid of the player's own, which also counts in EscalatedCount.
    bool IsCreator = false;

    ClearHVTMissionCommand() = default;
    ClearHVTMissionCommand(ModelRef<SocialMissionsModel> socialMissions, Guid modelId, bool isCreator)
        : SocialMissions(socialMissions), ModelGuid(modelId), IsCreator(isCreator) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ClearHVTMissionCommand>& type);
};

// Moves a followed raid on this player's map alone; nothing is published to the raid.
class SetHVTMissionPositionCommand : public ModelCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;
    int32_t PositionX = 0;
    int32_t PositionY = 0;

    SetHVTMissionPositionCommand() = default;
    SetHVTMissionPositionCommand(ModelRef<SocialMissionsModel> socialMissions, Guid modelId, int32_t x, int32_t y)
        : SocialMissions(socialMissions), ModelId(modelId), PositionX(x), PositionY(y) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetHVTMissionPositionCommand>& type);
};

// Loads a single raid by id. The list of followed raids is neither read nor changed, so the raid
// need not be on it.
class LoadHVTMission : public ModelCommand {
public:
    /// The raid's id, despite the name.
    Guid SocialMissionsModelId;

    LoadHVTMission() = default;
    explicit LoadHVTMission(Guid modelId) : SocialMissionsModelId(modelId) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<LoadHVTMission>& type);
};

/// Loads every raid that the player follows.
class LoadHVTMissions : public ModelCommand {
public:
    // The member has the same name as its type and hides it inside this class, so `class` is
    // needed to name the type.
    ModelRef<class SocialMissionsModel> SocialMissionsModel;

    LoadHVTMissions() = default;
    explicit LoadHVTMissions(ModelRef<class SocialMissionsModel> socialMissions)
        : SocialMissionsModel(socialMissions) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<LoadHVTMissions>& type);
};

/// Begins the cool-down before a player without a guild may search for raids again.
class SetHVTSearchTimeCommand : public ModelCommand {
public:
    // Its NextNoGroupSearch receives the end of the wait, counted from the command's time. Running
    // the command again replaces the earlier end.
    ModelRef<SocialMissionsModel> SocialMissions;

    SetHVTSearchTimeCommand() = default;
    explicit SetHVTSearchTimeCommand(ModelRef<SocialMissionsModel> socialMissions) : SocialMissions(socialMissions) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetHVTSearchTimeCommand>& type);
};

}  // namespace Velmora::Model
