#pragma once

#include "model/Sdk.h"

// These run on every copy of an Underfire mission. One whose conditions do not hold is dropped without a reply. Their
// model references are the sender's, and only travel on to the reply.

namespace Velmora::Model {

class JoinUnderfireMissionSharedCommand : public ISharedCommand {
public:
    OptionalText PlayerName;
    List<int64_t> PlayerCharacterRefIds;
    int32_t SupportMissionIndex = 0;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;
    Shared<Discovery::PlayerDataInfoDiscovery> PlayerInfo;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<JoinUnderfireMissionSharedCommand>& type);
};

/// Once for each participant.
class CollectUnderfireMissionSharedCommand : public ISharedCommand {
public:
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;
    ModelRef<CashierModel> Cashier;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<CollectUnderfireMissionSharedCommand>& type);
};

/// For an owner who is alone and has not started. The mission itself stays as it is.
class CancelUnderfireMissionSharedCommand : public ISharedCommand {
public:
    /// Sent, but never set.
    Optional<List<int64_t>> PlayerCharacterRefIds;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<CancelUnderfireMissionSharedCommand>& type);
};

/// For the owner, once.
class StartUnderfireMissionSharedCommand : public ISharedCommand {
public:
    int64_t Time = 0;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<StartUnderfireMissionSharedCommand>& type);
};

class StartWatchingUnderfireMissionSharedCommand : public ISharedCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<StartWatchingUnderfireMissionSharedCommand>& type);
};

/// For the owner.
class CallForHelpWatchingUnderfireMissionSharedCommand : public ISharedCommand {
public:
    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<CallForHelpWatchingUnderfireMissionSharedCommand>& type);
};

/// Known to the service, but without effect: each player's map places the mission for itself.
class SetUnderfireMissionPositionSharedCommand : public ISharedCommand {
public:
    int32_t PositionX = 0;
    int32_t PositionY = 0;

    void Execute(SharedCommandContext&) override {}

    static void Describe(TypeBuilder<SetUnderfireMissionPositionSharedCommand>& type);
};

}  // namespace Velmora::Model
