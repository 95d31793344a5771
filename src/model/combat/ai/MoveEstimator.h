#pragma once

#include "model/combat/CombatModel.h"
#include "model/combat/skills/SkillContext.h"

namespace Velmora::Model {

struct AiData;

/// Scores moves by applying them, read-only and with the highest roll, to copies of the battle's units. Even a
/// read-only application leaves traces on them, so each move gets fresh copies.
class MoveEstimator {
public:
    MoveEstimator(const CombatModel& combat, const AiData& logic);
    MoveEstimator(const MoveEstimator&) = delete;

    FixedPoint Score(const Unit& unit, Move move);

private:
    void CopyUnits();
    SkillParties CopiedPartiesOf(const Unit& user, const Unit& target) const;
    void EstimateStatus(ISkillContext& context, FixedPoint applyChance, const StatusEffect& effect);
    void EstimateDamage(ISkillContext& context, const Damage& damage);

    const CombatModel& _combat;
    const AiData& _logic;
    Shared<const ProxyContext::Callbacks> _callbacks;
    List<Shared<StatsTeam>> _teams;
    /// The chance of the last status estimated, which weighs the damage that follows it.
    FixedPoint _currentApplyChance;
    FixedPoint _currentScore;
};

}  // namespace Velmora::Model
