#pragma once

#include "model/missions/raids/HVTMissionSharedModel.h"

// Every player of a raid fights its targets in a battle of their own. These commands keep those battles in step.

namespace Velmora::Model {

/// Refuses to bring a battle of `enemies` targets in step with the raid's `targets`.
std::optional<Refusal> RefuseFewerTargetsThan(int32_t enemies,
                                              const Optional<List<HVTMissionSharedModel::Target>>& targets);

/// The raid that a shared command runs on. Empty, with an error in the log, when the shared model is no raid.
Shared<HVTMissionSharedModel> RaidOf(SharedCommandContext& context, const ISharedCommand& command);

/// What one battle command did to the targets. It is sent after each, also when that was nothing.
class HVTCombatActionCommandSharedCommand : public ISharedCommand {
public:
    /// The health lost, by target.
    Optional<List<FixedPoint>> EnemyHealthChange;
    OptionalText OriginatorName;
    Optional<List<HVTMissionSharedModel::GoalId>> GoalsCompleted;

    /// By target. All are 0 while the root has no raid battle.
    static List<FixedPoint> MeasureHealth(const VelmoraModel& root);
    /// Reports the root's raid battle, if it has one.
    static void Publish(ModelCommandContext& context, const VelmoraModel& root, const List<FixedPoint>& healthBefore,
                        const OptionalText& originatorName);

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<HVTCombatActionCommandSharedCommand>& type);

private:
    void Forward(SharedCommandContext& context) const;
};

/// Brings another player's damage into this player's battle of the same raid, if one is running.
class CombatHVTActionTrustedCommand : public TrustedCommand {
public:
    Guid OriginatorId;
    OptionalText OriginatorName;
    Guid HVTId;
    Optional<List<FixedPoint>> EnemyHealthChange;

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CombatHVTActionTrustedCommand>& type);
};

/// Tells the raid that a battle is over. It does nothing in other battles, and comes before `EndCombatCommand`.
class EndHVTCombatCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;

    EndHVTCombatCommand() = default;
    explicit EndHVTCombatCommand(ModelRef<VelmoraModel> root) : Velmora(root) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<EndHVTCombatCommand>& type);
};

/// Books the sender's damage since their last battle as one score.
class EndHVTCombatSharedCommand : public ISharedCommand {
public:
    /// Sent, but never read.
    ModelRef<VelmoraModel> Velmora;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<EndHVTCombatSharedCommand>& type);
};

}  // namespace Velmora::Model
