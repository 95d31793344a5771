#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// The text key of a refusal for a battle that is not there, or not as the command expects it.
inline constexpr const char* NoBattle = "LOC_ERROR_NO_BATTLE";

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

    /// Runs the check first.
    void Execute(ModelCommandContext& context) final;

    static void Describe(TypeBuilder<CombatCommand>& type);

protected:
    virtual void ExecuteCombatCommand(ModelCommandContext& context) = 0;
    virtual bool ReportsToRaid() const { return true; }

    /// The root's battle, once the check has made sure there is one.
    CombatModel& Battle() const;
    std::optional<Refusal> RefuseWithoutBattle() const;
    /// Refuses unless the root names a kind of battle.
    std::optional<Refusal> RefuseUnknownBattleType() const;
};

}  // namespace Velmora::Model
