#pragma once

#include "model/Sdk.h"

// The answers of a raid, which do the bookkeeping on the models of the player who asked.

namespace Velmora::Model {

class StartWatchingHVTMissionSuccessfulCommand : public TrustedCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;
    int32_t X = 0;
    int32_t Y = 0;

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<StartWatchingHVTMissionSuccessfulCommand>& type);
};

class StartWatchingHVTMissionFailedCommand : public TrustedCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<StartWatchingHVTMissionFailedCommand>& type);
};

// The two answers to a join only tell the screens. Their fields are sent, but never set.

class JoinHVTMissionSuccessfulCommand : public TrustedCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;

    void Execute(ModelCommandContext&) override {}

    static void Describe(TypeBuilder<JoinHVTMissionSuccessfulCommand>& type);
};

class JoinHVTMissionFailedCommand : public TrustedCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;

    void Execute(ModelCommandContext&) override {}

    static void Describe(TypeBuilder<JoinHVTMissionFailedCommand>& type);
};

class CollectHVTMissionSuccessfulCommand : public TrustedCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    ModelRef<CashierModel> Cashier;
    Guid ModelId;
    List<Shared<RewardEntry>> RewardEntries;
    Guid Creator;

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CollectHVTMissionSuccessfulCommand>& type);
};

}  // namespace Velmora::Model
