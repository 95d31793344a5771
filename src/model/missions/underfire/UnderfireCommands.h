/*
 * Declares the commands through which a player acts on an Underfire mission, loads missions or
 * tends the list of those followed. Each one holds the id or model references it needs, set by its
 * constructor, and does its work in Execute. A change to a mission itself goes out as a shared
 * command addressed by ModelId, while the prune and position commands stay within the player's
 * SocialMissionsModel. Of these commands only the join has a Check of its own.
 */
#pragma once

#include "model/Sdk.h"

// What a player does about an Underfire mission. The first six only publish their shared command.

namespace Velmora::Model {

/// The team is reserved by the reply, if the mission has room for it.
class JoinUnderfireMissionCommand : public ModelCommand {
public:
    // Only the full name is taken from it, at execution.
    ModelRef<PlayerModel> Player;
    // Reference ids that are looked up in Inventory, so they mean something only together with
    // this player's roster.
    List<int64_t> PlayerCharacterRefIds;
    // The shared mission that the command is published to.
    Guid ModelId;
    // Read by Check to see that each character is held and not yet reserved, then passed on in the
    // shared command.
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;
    /// The support mission's number, 1 or 2.
    int32_t SupportMissionIndex = 0;
    /// A blank one before the player's own has come: the mission takes no join without a record.
    Shared<Discovery::PlayerDataInfoDiscovery> PlayerInfo;

    // Does not put a blank record in PlayerInfo; only the constructor below does that.
    JoinUnderfireMissionCommand() = default;
    JoinUnderfireMissionCommand(ModelRef<PlayerModel> player, ModelRef<CharacterInventoryModel> roster,
                                ModelRef<SocialMissionsModel> socialMissions, Guid modelId, List<int64_t> team,
                                int32_t supportMission, Shared<Discovery::PlayerDataInfoDiscovery> playerInfo);

    // Refuses if a character in the team is not held, or is already reserved. The mission itself
    // is not consulted, so whether there is room is not known at this point.
    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<JoinUnderfireMissionCommand>& type);
};

/// It is for the screens to wait until the time is up.
class CollectUnderfireMissionCommand : public ModelCommand {
public:
    Guid ModelId;
    // This and the next two are not used here but copied into the shared command, so all three
    // have to be set before Execute.
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;
    ModelRef<CashierModel> Cashier;

    CollectUnderfireMissionCommand() = default;
    CollectUnderfireMissionCommand(Guid modelId, ModelRef<CharacterInventoryModel> roster,
                                   ModelRef<SocialMissionsModel> socialMissions, ModelRef<CashierModel> cashier)
        : ModelId(modelId), Inventory(roster), SocialMissions(socialMissions), Cashier(cashier) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CollectUnderfireMissionCommand>& type);
};

// Makes no test of its own and passes the roster and the followed missions to the mission named by
// ModelId.
class CancelUnderfireMissionCommand : public ModelCommand {
public:
    Guid ModelId;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;

    CancelUnderfireMissionCommand() = default;
    // Takes the id last, whereas the collect command takes it first.
    CancelUnderfireMissionCommand(ModelRef<CharacterInventoryModel> roster,
                                  ModelRef<SocialMissionsModel> socialMissions, Guid modelId)
        : ModelId(modelId), Inventory(roster), SocialMissions(socialMissions) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CancelUnderfireMissionCommand>& type);
};

// Holds no time: Execute stamps the shared command with the context's time.
class StartUnderfireMissionCommand : public ModelCommand {
public:
    Guid ModelId;

    StartUnderfireMissionCommand() = default;
    // Explicit, so that a bare Guid never turns into a command unnoticed. The load commands do the
    // same.
    explicit StartUnderfireMissionCommand(Guid modelId) : ModelId(modelId) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<StartUnderfireMissionCommand>& type);
};

// Passes the player's SocialMissionsModel along with the request to watch.
class StartWatchingUnderfireMissionCommand : public ModelCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;

    StartWatchingUnderfireMissionCommand() = default;
    StartWatchingUnderfireMissionCommand(ModelRef<SocialMissionsModel> socialMissions, Guid modelId)
        : SocialMissions(socialMissions), ModelId(modelId) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<StartWatchingUnderfireMissionCommand>& type);
};

// Sends a shared command with nothing filled in.
class CallForHelpUnderfireMissionCommand : public ModelCommand {
public:
    ModelRef<PlayerModel> Player;
    Guid ModelId;

    CallForHelpUnderfireMissionCommand() = default;
    CallForHelpUnderfireMissionCommand(ModelRef<PlayerModel> player, Guid modelId) : Player(player), ModelId(modelId) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CallForHelpUnderfireMissionCommand>& type);
};

// Loads a single mission by its id, with no need for the player's list.
class LoadUnderFireMission : public ModelCommand {
public:
    /// The mission's id, despite the name.
    Guid SocialMissionsModelId;

    LoadUnderFireMission() = default;
    explicit LoadUnderFireMission(Guid modelId) : SocialMissionsModelId(modelId) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<LoadUnderFireMission>& type);
};

/// Loads every mission that the player follows.
class LoadUnderFireMissions : public ModelCommand {
public:
    // The field has the same name as its type and hides it within the class, so the type must be
    // written with `class` here and in the constructor.
    ModelRef<class SocialMissionsModel> SocialMissionsModel;

    LoadUnderFireMissions() = default;
    explicit LoadUnderFireMissions(ModelRef<class SocialMissionsModel> socialMissions)
        : SocialMissionsModel(socialMissions) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<LoadUnderFireMissions>& type);
};

/// Stops following a mission that the player only watched.
class PruneUnderfireMissionsCommand : public ModelCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    // Plays the part that ModelId has in the other commands. The name is also the one given to
    // FIELDS, so the two have to change together.
    Guid ModelGuid;

    PruneUnderfireMissionsCommand() = default;
    PruneUnderfireMissionsCommand(ModelRef<SocialMissionsModel> socialMissions, Guid modelId)
        : SocialMissions(socialMissions), ModelGuid(modelId) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<PruneUnderfireMissionsCommand>& type);
};

// Changes where a followed mission lies in this player's list. Nothing is published, so other
// players do not see the change.
class SetUnderfireMissionPositionCommand : public ModelCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;
    int32_t PositionX = 0;
    int32_t PositionY = 0;

    SetUnderfireMissionPositionCommand() = default;
    SetUnderfireMissionPositionCommand(ModelRef<SocialMissionsModel> socialMissions, Guid modelId, int32_t x, int32_t y)
        : SocialMissions(socialMissions), ModelId(modelId), PositionX(x), PositionY(y) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetUnderfireMissionPositionCommand>& type);
};

}  // namespace Velmora::Model
