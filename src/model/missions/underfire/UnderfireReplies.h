#pragma once

#include "model/Sdk.h"

// The answers of an Underfire mission, which do the bookkeeping on the models of the player who asked.

namespace Velmora::Model {

class JoinUnderfireMissionSuccessfulCommand : public TrustedCommand {
public:
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;

    void Execute(ModelCommandContext& context) override;
    /// Not in the order of the fields: the host attaches them, and reports the first one missing, in this order.
    ModelRefList GetModelRefs() const override { return {SocialMissions, Inventory}; }

    static void Describe(TypeBuilder<JoinUnderfireMissionSuccessfulCommand>& type);
};

class CollectUnderfireMissionSuccessfulCommand : public TrustedCommand {
public:
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;
    ModelRef<CashierModel> Cashier;
    Guid ModelId;
    List<int64_t> CharacterRefIds;
    /// The base reward's id for the owner, whose ledger holds the entries already, and -1 for the others.
    int64_t RewardId = 0;
    List<Shared<RewardEntry>> CreatorRewardEntries;
    Guid Creator;

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CollectUnderfireMissionSuccessfulCommand>& type);
};

class CancelUnderfireMissionSuccessfulCommand : public TrustedCommand {
public:
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;
    Guid Creator;

    void Execute(ModelCommandContext& context) override;
    /// Not in the order of the fields: the host attaches them, and reports the first one missing, in this order.
    ModelRefList GetModelRefs() const override { return {SocialMissions, Inventory}; }

    static void Describe(TypeBuilder<CancelUnderfireMissionSuccessfulCommand>& type);
};

class StartWatchingUnderfireMissionSuccessfulCommand : public TrustedCommand {
public:
    ModelRef<SocialMissionsModel> SocialMissions;
    Guid ModelId;
    Guid OwnerId;
    int32_t X = 0;
    int32_t Y = 0;

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<StartWatchingUnderfireMissionSuccessfulCommand>& type);
};

}  // namespace Velmora::Model
