#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// A command on the root's battle. In a raid it also reports to the raid what it did to the targets.
class CombatCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;
    /// Sent, but never read.
    int32_t SkillId = 0;
    /// The player's name, for the report to a raid.
    OptionalText OriginatorName;

    CombatCommand() = default;
    explicit CombatCommand(ModelRef<VelmoraModel> root);

    void Execute(ModelCommandContext& context) final;

    static void Describe(TypeBuilder<CombatCommand>& type);

protected:
    virtual void ExecuteCombatCommand(ModelCommandContext& context) = 0;
    virtual bool ReportsToRaid() const { return true; }

    /// Refuses the command when there is no battle.
    CombatModel& Battle() const;
    /// Refuses the command unless the root names a kind of battle.
    void RequireKnownBattleType() const;
};

}  // namespace Velmora::Model
