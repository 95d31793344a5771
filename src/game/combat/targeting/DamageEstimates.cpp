/*
 * Previews a skill by running it to its end on copies of all stat blocks and writing what it would
 * do to the real actors' estimates. UpdateDamageEstimates clears the old estimates, then a
 * short-lived Trial builds the copies and teams and applies the skill through callbacks that
 * record status energy and damage.
 */
#include "game/combat/targeting/DamageEstimates.h"

#include "model/character/effects/ISkill.h"
#include "model/character/effects/StatusEffect.h"
#include "model/combat/skills/SkillContext.h"

namespace Velmora::Combat {

using Model::CharacterStats;
using Model::FixedPoint;
using Model::ISkill;
using Model::ISkillContext;
using Model::ProxyContext;

namespace {

/// The field once more, for a skill to be tried on.
class Trial {
public:
    // Copies are added in the order of `actors`. Run looks them up by Actor::Index and TargetOf
    // maps them back by position, so each actor's Index must equal its place in the list.
    explicit Trial(const List<Shared<Actor>>& actors) : _actors(actors) {
        for (const Shared<Actor>& actor : actors) {
            const auto copy = New<CharacterStats>(*actor->Stats());
            copy->RefreshDispel();
            _copies.Add(copy);
            while (!_teams.HasIndex(actor->Team->Index)) _teams.Add(New<Model::StatsTeam>());
            _teams[actor->Team->Index]->Add(copy);
        }
    }

    void Run(const Actor& attacker, const Actor& target, const ISkill& skill) {
        // The callbacks hold a plain pointer to this Trial. That is enough because RunToEnd
        // finishes the skill before Run returns.
        const auto callbacks = New<ProxyContext::Callbacks>(
            ProxyContext::Callbacks{.Random = [] { return FixedPoint::Scale; },
                                    .SkillInvoker = [](ISkillContext& context, const ISkill& nested,
                                                       bool) { return nested.Apply(context, false); },
                                    .StatusEffectApplier = std::bind_front(&Trial::EstimateStatus, this),
                                    .StatusEffectDamageApplier = std::bind_front(&Trial::EstimateDamage, this)});
        const int32_t targetTeam = target.Team->Index;
        const Model::SkillParties parties{_copies[attacker.Index], _teams[attacker.Team->Index], _copies[target.Index],
                                          _teams[targetTeam], _teams[(targetTeam + 1) % _teams.Count()]};
        skill.Apply(*New<ProxyContext>(callbacks, parties, true), true).RunToEnd();
    }

private:
    void EstimateStatus(ISkillContext& context, FixedPoint applyChance, const Model::StatusEffect& effect) {
        // Set before the effect is applied, so that damage reported from then on is judged by this
        // status. A chance of 0.6 still applies the effect to the copies, but its damage and
        // energy are left out of the estimates.
        _isCertain = applyChance >= 1;
        // The operation works on the running estimate, so several energy effects on one target
        // build on each other, starting from the 0 that ClearEstimates sets.
        if (const auto* energy = effect.Stats.Find(Model::StatName::Energy); energy && _isCertain) {
            if (Actor* target = TargetOf(context))
                target->EnergyEstimate = CharacterStats::PerformOp(*context.Target, *energy, target->EnergyEstimate);
        }
        effect.Apply(context);
    }

    void EstimateDamage(ISkillContext& context, const Model::Damage& damage) const {
        if (Actor* target = TargetOf(context); target && _isCertain) target->DamageEstimate.Add(damage);
    }

    /// None for a party outside the field, whose estimate nobody shows.
    Actor* TargetOf(const ISkillContext& context) const {
        // An unknown stat block gives a negative index, which HasIndex turns down.
        const int32_t index = _copies.IndexOf(context.Target);
        return _actors.HasIndex(index) ? _actors[index].Get() : nullptr;
    }

    const List<Shared<Actor>>& _actors;
    List<Shared<CharacterStats>> _copies;
    List<Shared<Model::StatsTeam>> _teams;
    /// Of the status whose damage comes next.
    bool _isCertain = false;
};

}  // namespace

void ClearEstimates(const List<Shared<Actor>>& actors) {
    for (const Shared<Actor>& actor : actors) {
        actor->DamageEstimate = {};
        actor->EnergyEstimate = 0;
    }
}

void UpdateDamageEstimates(const List<Shared<Actor>>& actors, const Actor& attacker, const Actor& target,
                           const ISkill& skill) {
    // Estimates add up, so those of the previous skill or target must go first.
    ClearEstimates(actors);
    Trial(actors).Run(attacker, target, skill);
}

}  // namespace Velmora::Combat
