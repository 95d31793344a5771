/*
 * Predicts what a move is worth to an AI logic. `Score` refreshes the copies of all units, starts
 * from the energy the move saves, and applies the skill to the copies through a `ProxyContext`.
 * The callbacks of that context lead back to `EstimateStatus` and `EstimateDamage`, which add to
 * `_currentScore` as the skill runs. One estimator therefore handles one move at a time.
 */
#include "model/combat/ai/MoveEstimator.h"

#include "model/character/effects/StatusEffect.h"
#include "model/combat/ai/AiData.h"

namespace Velmora::Model {
namespace {

bool TargetsAlly(const SkillParties& parties) {
    // A unit that targets itself counts as an ally too.
    return parties.User->TeamIndex.Value == parties.Target->TeamIndex.Value;
}

FixedPoint Shaped(FixedPoint score, const List<Axis>& axes, const SkillParties& parties) {
    for (const Axis& axis : axes) score *= axis.Response(parties);
    return score;
}

/// What a rise of that stat is worth, for each share of its old value.
FixedPoint WeightOf(StatName stat, bool onAlly, const AiData& logic) {
    using enum StatName;
    // The sign says whom a rise helps: more health on an ally earns the healing weight, on an
    // enemy it costs the damage weight. For the disabling and confusing durations it is the other
    // way round. Stats not listed add nothing to the score.
    switch (stat) {
        case Health: return onAlly ? logic.Healing : -logic.Damage;
        case Defence:
        case Attack:
        case Speed:
        case ArmorPiercing:
        case CriticalChance:
        case CriticalDamage:
        case PhysicalEffectsResist:
        case StunResistance:
        case ConfuseResistance:
        case BleedResistance: return onAlly ? logic.Buff : -logic.Debuff;
        case DisabledDuration:
        case ConfusedDuration: return onAlly ? -logic.Buff : logic.Debuff;
        case TauntDuration: return onAlly ? logic.Taunt : -logic.Taunt;
        default: return 0;
    }
}

}  // namespace

MoveEstimator::MoveEstimator(const CombatModel& combat, const AiData& logic) : _combat(combat), _logic(logic) {
    // The two bound handlers hold `this`, so a copied estimator would add its scores to the first
    // one.
    _callbacks = New<ProxyContext::Callbacks>(
        ProxyContext::Callbacks{.Random = [] { return FixedPoint::Scale; },
                                .SkillInvoker = [](ISkillContext& context, const ISkill& skill,
                                                   bool trigger) { return skill.Apply(context, trigger); },
                                .StatusEffectApplier = std::bind_front(&MoveEstimator::EstimateStatus, this),
                                .StatusEffectDamageApplier = std::bind_front(&MoveEstimator::EstimateDamage, this)});
    for (const Team& team : combat.Teams) {
        // Makes one blank block for each unit now in a team, reused for every move. A unit that
        // joined later would have no block here.
        _teams.Add(New<StatsTeam>(team.Units.Select([](const auto&) { return New<CharacterStats>(); })));
    }
}

FixedPoint MoveEstimator::Score(const Unit& unit, Move move) {
    // Has to precede the context and the score, since the axes read the copies and the previous
    // move left its marks on them.
    CopyUnits();
    const ISkill& skill = *unit.Skills[move.SkillIndex];
    const auto context = New<ProxyContext>(_callbacks, CopiedPartiesOf(unit, *_combat.Units[move.TargetIndex]), true);

    // Negative when the skill costs more than a turn brings in: a gain of 20 and a cost of 50 give
    // -30, which lowers the score if the weight is positive.
    const FixedPoint energySaved = unit.Stats->EnergyGainPerTurn - skill.EnergyCost();
    _currentScore = Shaped(_logic.EnergySaving * energySaved, _logic.EnergySavingAxis, *context);
    skill.Apply(*context, true).RunToEnd();
    return _currentScore;
}

void MoveEstimator::CopyUnits() {
    for (const Shared<Unit>& unit : _combat.Units) {
        CharacterStats& copy = *(*_teams[unit->Team])[unit->IndexWithinTeam];
        copy.ResetToCopyOf(*unit->Stats);
        // Set after the reset, because `TargetsAlly` compares the two sides by this value.
        copy.TeamIndex.Value = unit->Team;
    }
}

SkillParties MoveEstimator::CopiedPartiesOf(const Unit& user, const Unit& target) const {
    const Shared<StatsTeam>& userTeam = _teams[user.Team];
    const Shared<StatsTeam>& targetTeam = _teams[target.Team];
    // The last party is the side opposite the target, not the user: with two teams, target team 0
    // gives 1 and team 1 gives 0.
    return {(*userTeam)[user.IndexWithinTeam], userTeam, (*targetTeam)[target.IndexWithinTeam], targetTeam,
            _teams[(target.Team + 1) % _teams.Count()]};
}

void MoveEstimator::EstimateStatus(ISkillContext& context, FixedPoint applyChance, const StatusEffect& effect) {
    // Kept for `EstimateDamage`, which is not told a chance of its own.
    _currentApplyChance = applyChance;
    CharacterStats& target = *context.Target;
    for (const StatListEntry& entry : effect.Stats.Entries) {
        const FixedPoint before = target[entry.Name];
        const FixedPoint change = (target.GetModifiedValue(entry) - before) * applyChance;
        // The change counts relative to the old value: attack going from 100 to 120 at a chance of
        // 0.5 is 10 / 100 = 0.1 of the weight. An old value of 0 cannot be divided by, so the
        // plain change is used.
        _currentScore += WeightOf(entry.Name, TargetsAlly(context), _logic) * (before != 0 ? change / before : change);
    }
    // Applied after the loop, so that every entry is measured against the stats from before this
    // effect.
    effect.Apply(context);
}

void MoveEstimator::EstimateDamage(ISkillContext& context, const Damage& damage) {
    const FixedPoint expected = damage.Direct * _currentApplyChance + damage.Physical * _currentApplyChance;
    // Damage counts as a share of maximum health: 40 direct and 20 physical at a chance of 0.5
    // make 30, which is 0.25 of 120. On an ally the same share counts as negative healing.
    const FixedPoint share = expected / context.Target->MaxHealth;
    _currentScore += TargetsAlly(context) ? Shaped(_logic.Healing * -share, _logic.HealingAxis, context)
                                          : Shaped(_logic.Damage * share, _logic.DamageAxis, context);
    // Read-only, it takes no health, but the target hears of it as of any damage.
    CharacterStats::ApplyDamage(context, damage, false);
}

}  // namespace Velmora::Model
