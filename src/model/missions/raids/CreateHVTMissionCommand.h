#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class TimedMissionProgress;

/// Turns a timed mission that escalated to a high-value target into a raid. Any other mission is ignored.
class CreateHVTMissionCommand : public ModelCommand {
public:
    ModelRef<TimedMissionProgress> TimedMission;
    ModelRef<CharacterInventoryModel> Characters;
    ModelRef<PlayerModel> Player;
    ModelRef<CashierModel> Cashier;
    /// 0 without a guild.
    int32_t CreatorGuildSpacesLeft = 0;

    CreateHVTMissionCommand() = default;
    CreateHVTMissionCommand(ModelRef<PlayerModel> player, ModelRef<TimedMissionProgress> timedMission,
                            ModelRef<CashierModel> cashier, ModelRef<CharacterInventoryModel> roster,
                            int32_t guildSpacesLeft)
        : TimedMission(timedMission),
          Characters(roster),
          Player(player),
          Cashier(cashier),
          CreatorGuildSpacesLeft(guildSpacesLeft) {}

    /// A raid's targets are scaled to the roster, so there must be one.
    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;
    /// Not in the order of the fields: the host attaches them, and reports the first one missing, in this order.
    ModelRefList GetModelRefs() const override { return {Player, TimedMission, Cashier, Characters}; }

    static void Describe(TypeBuilder<CreateHVTMissionCommand>& type);

private:
    bool IsDue() const;
};

}  // namespace Velmora::Model
