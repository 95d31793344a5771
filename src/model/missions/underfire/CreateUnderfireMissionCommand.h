#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class TimedMissionProgress;

/// Turns a timed mission that escalated under fire into its shared model. Any other mission is ignored.
class CreateUnderfireMissionCommand : public ModelCommand {
public:
    /// This and the next two are sent, but never set.
    Guid OwnerId;
    int32_t MaxParticipants = 0;
    int64_t Duration = 0;
    int32_t PositionX = 0;
    int32_t PositionY = 0;
    ModelRef<TimedMissionProgress> TimedMission;
    ModelRef<PlayerModel> Player;
    ModelRef<CashierModel> Cashier;
    ModelRef<CharacterInventoryModel> CharacterInventory;

    CreateUnderfireMissionCommand() = default;
    CreateUnderfireMissionCommand(ModelRef<PlayerModel> player, ModelRef<TimedMissionProgress> timedMission,
                                  ModelRef<CashierModel> cashier, ModelRef<CharacterInventoryModel> roster);

    /// The team that came under fire must still be on the roster.
    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;
    /// Not in the order of the fields: the host attaches them, and reports the first one missing, in this order.
    ModelRefList GetModelRefs() const override { return {Player, TimedMission, Cashier, CharacterInventory}; }

    static void Describe(TypeBuilder<CreateUnderfireMissionCommand>& type);

private:
    bool IsDue() const;
};

}  // namespace Velmora::Model
