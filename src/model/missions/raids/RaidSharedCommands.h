#pragma once

#include "model/Sdk.h"

// These run on every copy of a raid. Their model references are the sender's, and only travel on to the reply.

namespace Velmora::Model {

/// Fails when the raid is full of watchers or of participants; one who watches already gets no reply.
class TryStartWatchingHVTMissionSharedCommand : public ISharedCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<TryStartWatchingHVTMissionSharedCommand>& type);
};

/// For the creator, who restarts the clock by sending it again.
class PublishHVTMissionCommandMissionSharedCommand : public ISharedCommand {
public:
    /// Sent under this spelling.
    int64_t StarTime = 0;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<PublishHVTMissionCommandMissionSharedCommand>& type);
};

/// Fails when the raid is full; one who does not watch it, or has joined already, gets no reply.
class JoinHVTMissionSharedCommand : public ISharedCommand {
public:
    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<JoinHVTMissionSharedCommand>& type);
};

/// Claims the goals that the sender has completed so far. Without any there is no reply.
class CollectHVTMissionSharedCommand : public ISharedCommand {
public:
    /// Sent, but never set.
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;
    ModelRef<CashierModel> Cashier;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<CollectHVTMissionSharedCommand>& type);
};

/// Known to the service, but without effect: each player's map places the raid for itself.
class SetHVTMissionPositionSharedCommand : public ISharedCommand {
public:
    int32_t PositionX = 0;
    int32_t PositionY = 0;

    void Execute(SharedCommandContext&) override {}

    static void Describe(TypeBuilder<SetHVTMissionPositionSharedCommand>& type);
};

}  // namespace Velmora::Model
