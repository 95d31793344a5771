/*
 * Carries out one use of a skill as a coroutine that yields steps, so the caller can stop between
 * them. Run first lets the user's OnUseSkill skills act, then passes each effect to a
 * SkillApplication, which gathers the candidates, ranks them and applies the effect in a separate
 * scope for each unit reached. While effects run, callbacks note who was hit and which scopes
 * dealt damage. The reactions to damage come last and are driven by these notes, so they start
 * only when every effect is done. A proxy skill or a reaction comes back through the same path one
 * or more scopes deeper, until CheckDepth stops it.
 */
#include "model/ModelExtensions.h"
#include "model/character/effects/Reactions.h"
#include "model/character/stats/CharacterStats.h"
#include "model/combat/skills/Skill.h"

namespace Velmora::Model {
namespace {

using Candidates = List<Shared<CharacterStats>>;

/// One of the three teams of a context, as it was when the skill's effects began.
struct Side {
    Shared<StatsTeam> Members;
    /// Stealth hides a unit only while some team mate is in plain sight.
    bool HasVisibleMember;

    // Visibility is settled once, while IsCandidate reads a unit's own stealth afresh. If the only
    // visible member dies from the first effect, its hidden team mates stay hidden for the second.
    // An absent team counts as having nobody visible.
    explicit Side(const Shared<StatsTeam>& members)
        : Members(members), HasVisibleMember(members && members->Any([](const Shared<CharacterStats>& unit) {
              return unit->IsAlive() && !unit->HasStealth();
          })) {}
};

/// The effects of one use of a skill: whom each reaches, and the reactions that follow.
class SkillApplication {
public:
    // The reference _skill is bound before the pointer is moved into the scope, which holds
    // because _skill is declared ahead of _effectsScope. The skill and the context must outlive
    // this object; Run holds both in its frame.
    SkillApplication(Shared<const ISkill> skill, ISkillContext& context)
        : _skill(*skill),
          _context(context),
          _effectsScope(context.EnterScope({}, std::move(skill))),
          _userSide(context.UserTeam),
          _targetSide(context.TargetTeam),
          _otherSide(context.NonTargetTeam) {}

    Steps ApplyEffect(const SkillEffect& effect) {
        Candidates candidates = Gather(effect);
        // Also protects the code below, which divides by the number of candidates and reads the
        // first one for the proxy skill.
        if (candidates.empty()) co_return;

        const auto [reached, baseChance] = Rank(effect, candidates);
        const EffectCallbacks callbacks{
            [this](ISkillContext& scope) { return TriggerHit(scope); },
            [this](ISkillContext& scope, const Damage& damage) { TakeDamage(scope, damage); }};
        // Rank has put the chosen units in front, so the first ones are the right ones.
        for (int i = 0; i < reached; ++i) {
            const Shared<ISkillContext> scope = _effectsScope->EnterScope(Aim(_context.User, candidates[i]));
            for (Step step : scope->ApplySkillEffect(effect, baseChance, callbacks)) co_yield step;
        }
        if (effect.ProxySkill) {
            for (Step step : ApplyProxySkill(effect, candidates)) co_yield step;
        }
    }

    /// They run once for each damage dealt, not once for each unit.
    Steps ApplyDamageReactions() {
        // A scope with zero damage still counts here if its target was damaged by another one:
        // hits of 5 and 0 on one unit give two rounds of reactions. The second loop does not ask
        // about the amount at all.
        for (const Shared<ISkillContext>& scope : _references) {
            if (!_targetsDamaged.Contains(scope->Target.Get())) continue;
            for (Step step : Reactions::ApplyOnDamageTaken(scope, _skill)) co_yield step;
        }
        for (const Shared<ISkillContext>& scope : _references) {
            for (Step step : Reactions::ApplyOnAllDamageTaken(scope, _skill)) co_yield step;
        }
    }

private:
    /// How many candidates, from the first, an effect reaches.
    struct Reach {
        int32_t Count;
        FixedPoint BaseChance = 1;
    };

    /// A unit named by two of the flags is gathered twice.
    Candidates Gather(const SkillEffect& effect) const {
        const Shared<CharacterStats>& user = _context.User;
        const Shared<CharacterStats>& target = _context.Target;
        Candidates candidates;
        const auto consider = [&](const Shared<CharacterStats>& unit, const Side& side) {
            if (IsCandidate(effect, *unit, side)) candidates.Add(unit);
        };

        // User and target answer to their own flags only, so the team loops below leave them out.
        // A skill used on oneself with both flags set gathers the user twice.
        if (effect.HasTargets(EffectTargets::User)) consider(user, _userSide);
        if (effect.HasTargets(EffectTargets::Target)) consider(target, _targetSide);
        // The other team may be absent, in which case the flag adds nobody.
        if (effect.HasTargets(EffectTargets::NonTargetTeam) && _otherSide.Members) {
            for (const Shared<CharacterStats>& unit : *_otherSide.Members) {
                if (unit != user) consider(unit, _otherSide);
            }
        }
        if (effect.HasTargets(EffectTargets::TargetTeam)) {
            for (const Shared<CharacterStats>& unit : *_targetSide.Members) {
                if (unit != user && unit != target) consider(unit, _targetSide);
            }
        }
        return candidates;
    }

    bool IsCandidate(const SkillEffect& effect, const CharacterStats& unit, const Side& side) const {
        // The Dead flag admits fallen units in addition to the living; it does not restrict the
        // effect to them.
        if (!unit.IsAlive() && !effect.HasTargets(EffectTargets::Dead)) return false;
        if (unit.HasStealth() && side.HasVisibleMember && !effect.HasTargets(EffectTargets::Stealth)) return false;
        return SkillExpression::Holds(effect.Condition, *_context.User, unit);
    }

    /// An estimate cannot know whom chance will pick, so it reaches everybody with a share of the chance.
    Reach Rank(const SkillEffect& effect, Candidates& candidates) const {
        // With a limit of 2 and 4 candidates, an estimate returns all 4 with a chance of 2 / 4 =
        // 0.5 each, whereas a real use shuffles and returns the first 2 with chance 1. The
        // conversion to FixedPoint comes before the division, as whole numbers would give 0.
        // Random takes precedence over a sort expression.
        const int32_t count = std::min(effect.MaxTargetCount, candidates.Count());
        if (effect.HasTargets(EffectTargets::Random)) {
            if (_context.IsReadOnly) return {candidates.Count(), FixedPoint(count) / candidates.Count()};
            Shuffle(candidates);
        } else if (effect.TargetSortExpression) {
            ModelExtensions::StableSort(candidates, [&](const auto& a, const auto& b) {
                return static_cast<int32_t>(effect.TargetSortExpression->Evaluate(*a, *b).Value);
            });
        }
        return {count};
    }

    // Draws one number per candidate, in order, so the same numbers give the same result. From A,
    // B, C the numbers 5, 0, 1 lead to C, B, A, then B, C, A, then B, A, C. The numbers must not
    // be negative, or the index would be too.
    void Shuffle(Candidates& candidates) const {
        for (int i = 0; i < candidates.Count(); ++i) {
            std::swap(candidates[i], candidates[_context.RandomInt() % candidates.Count()]);
        }
    }

    // Team roles follow the candidate. When a skill used against team B reaches a unit of the
    // user's team A, A becomes the target team and B the other team.
    SkillParties Aim(const Shared<CharacterStats>& user, const Shared<CharacterStats>& target) const {
        const SkillParties& own = _context;
        if (own.UserTeam->Contains(target)) return {user, own.UserTeam, target, own.UserTeam, own.TargetTeam};
        return {user, own.UserTeam, target, own.TargetTeam, own.NonTargetTeam};
    }

    /// The team mates take the candidates in turn, also those beyond the effect's own limit.
    Steps ApplyProxySkill(const SkillEffect& effect, const Candidates& candidates) {
        int next = 0;
        // Loops over a copy of the team, so a proxy skill that changes the team cannot disturb the
        // iteration.
        for (const Shared<CharacterStats>& mate : Candidates(*_context.UserTeam)) {
            if (mate == _context.User || !mate->IsAlive()) continue;
            if (!SkillExpression::Holds(effect.ProxyCondition, *mate, *candidates[next])) continue;
            // Entered from the skill's own context and not from _effectsScope, which would cost a
            // second level of depth.
            const Shared<ISkillContext> scope = _context.EnterScope(Aim(mate, candidates[next]));
            for (Step step : scope->ApplySkill(*effect.ProxySkill, true)) co_yield step;
            // Moves on only after a mate has acted, so one that fails the condition uses up no
            // candidate. Three acting mates with two candidates take the first, the second and the
            // first again.
            next = (next + 1) % candidates.Count();
        }
    }

    /// A unit reacts to being hit once, however many of the skill's effects hit it.
    Steps TriggerHit(ISkillContext& scope) {
        if (_targetsHit.Contains(scope.Target.Get())) return {};
        // Noted before the reactions are built, so a further hit on the same unit finds it already
        // listed.
        _targetsHit.Add(scope.Target.Get());
        return Reactions::ApplyOnBeingHit(Share(&scope), _skill);
    }

    // Deals no damage itself but records it for ApplyDamageReactions. The scope is kept even when
    // the damage is zero, and sharing it keeps it alive until the reactions run.
    void TakeDamage(ISkillContext& scope, const Damage& damage) {
        if (!damage.IsZero()) _targetsDamaged.Add(scope.Target.Get());
        _references.Add(Share(&scope));
    }

    const ISkill& _skill;
    ISkillContext& _context;
    const Shared<ISkillContext> _effectsScope;
    const Side _userSide;
    const Side _targetSide;
    const Side _otherSide;
    List<const CharacterStats*> _targetsHit;
    List<const CharacterStats*> _targetsDamaged;
    /// The scopes in which damage was dealt, in order.
    List<Shared<ISkillContext>> _references;
};

// The limit itself is already too deep: with a maximum of 6, a skill at depth 5 still runs and one
// at depth 6 throws.
void CheckDepth(const ISkillContext& context, const ISkill& skill) {
    if (context.ApplyDepth < Skill::MaxApplyDepth) return;
    throw InvalidOperationException(
        Format("Maximum skill apply depth exceeded, skipping skill effect. User: {0}, target: {1}, skill: {2}",
               context.User->CharacterId.FinalValue().ToInt32(), context.Target->CharacterId.FinalValue().ToInt32(),
               skill.Id()));
}

Steps Run(Shared<const ISkill> skill, Shared<ISkillContext> context, bool triggerUseSkill) {
    CheckDepth(*context, *skill);
    CharacterStats& user = *context->User;
    // A skill started in a nested scope, such as a proxy skill, leaves its user's last skill id
    // alone.
    if (context->ApplyDepth == 0) user.LastSkillId.Value = skill->Id();

    // Slots gained during the loop are not run, and the smaller of both counts ends it early if
    // slots disappear. With 4 slots at first, a fifth is ignored, and a drop to 3 ends the loop
    // after the third.
    const int slotsAtFirst = triggerUseSkill ? user.Skills.Count() : 0;
    for (int i = 0; i < std::min(slotsAtFirst, user.Skills.Count()); ++i) {
        const Shared<ISkill> granted = user.Skills[i].CurrentSkill();
        if (granted->Trigger() != SkillTriggerType::OnUseSkill) continue;
        // Passing false keeps an OnUseSkill skill from setting off the OnUseSkill skills again
        // without end.
        for (Step step : context->ApplySkill(*granted, false)) co_yield step;
    }

    // Created only now because it captures who is visible, which the skills above may have
    // changed.
    SkillApplication application(skill, *context);
    for (const SkillEffect& effect : skill->Effects()) {
        for (Step step : application.ApplyEffect(effect)) co_yield step;
    }
    for (Step step : application.ApplyDamageReactions()) co_yield step;
}

}  // namespace

// The coroutine outlives this call, so it receives shared ownership of the skill and the context
// instead of references.
Steps Skill::Apply(ISkillContext& context, bool triggerUseSkill) const {
    return Run(Retain(*this), Share(&context), triggerUseSkill);
}

}  // namespace Velmora::Model
