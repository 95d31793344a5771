#include "game/combat/attacks/AttackRecorder.h"

#include "model/character/effects/ISkill.h"
#include "model/character/effects/StatusEffect.h"

namespace Velmora::Combat {

using namespace Model;

/// Changes the units as the battle's own context does, and tells the recorder. All is done within each call.
class CombatAttackContext final : public ISkillContext {
public:
    CombatAttackContext(AttackRecorder& recorder, SkillParties parties)
        : ISkillContext(std::move(parties), false), _recorder(recorder) {}

    int32_t RandomInt() override { return _recorder._random(); }

    Steps ApplySkill(const ISkill& skill, bool triggerUseSkill) override {
        _recorder.RecordTriggered(*this, skill, triggerUseSkill);
        return {};
    }

    Steps ApplySkillEffect(const SkillEffect& effect, FixedPoint baseApplyChance, EffectCallbacks callbacks) override {
        ISkillContext::ApplySkillEffect(effect, baseApplyChance, std::move(callbacks)).RunToEnd();
        // A skill applied in place keeps to the attack's hits, and moves the bars with the blow that set it off.
        if (!_recorder._isInPlace) _recorder.CloseImpact();
        return {};
    }

    /// An attack's own status that fails to take hold is not told; one of a skill that it sets off in its attacker is.
    void ApplyStatusEffect(FixedPoint applyChance, const StatusEffect& effect) override {
        // A hit is told by the damage that follows.
        if (!_recorder._isInPlace && !IsHit(effect)) _recorder.NoteFirstBlow(*Target, effect.Damage);
        if (applyChance > 0) return effect.Apply(*this);
        if (!_recorder._isInPlace || !_recorder._resisted) return;
        if (const Shared<Actor> target = _recorder.ActorOf(*Target)) _recorder._resisted(target, effect);
    }

    Steps ApplyDamage(const Damage& damage) override {
        // No number floats for a skill applied in place: the attack's animation is playing.
        if (!_recorder._isInPlace) {
            _recorder.NoteFirstBlow(*Target, damage);
            _recorder.AddHit(*Target, damage);
        }
        CharacterStats::ApplyDamage(*this, damage, false);
        return {};
    }

    Shared<ISkillContext> EnterScope(SkillParties parties, Shared<const ISkill> currentSkill) override {
        return Adopt(New<CombatAttackContext>(_recorder, std::move(parties)), std::move(currentSkill));
    }

private:
    static bool IsHit(const StatusEffect& effect) {
        return effect.Trigger == StatusEffect::TriggerType::ApplyDirect &&
               (!effect.Damage.IsZero() || effect.ProportionalHeal != 0);
    }

    AttackRecorder& _recorder;
};

AttackRecorder::AttackRecorder(List<Shared<Actor>> actors, RandomGenerator random, Resisted resisted)
    : _actors(std::move(actors)), _random(std::move(random)), _resisted(std::move(resisted)) {}

Shared<SkillPlayback> AttackRecorder::Record(SkillParties parties, const ISkill& skill, bool triggerUseSkill) {
    _vitals = _actors.Select([](const Shared<Actor>& actor) { return Vitals::Of(*actor->Stats()); });
    return RecordAttack(*New<CombatAttackContext>(*this, std::move(parties)), skill, triggerUseSkill);
}

void AttackRecorder::AddCue(Action<> cue) {
    _open.back().NextImpact.Cues.Add(std::move(cue));
}

Shared<SkillPlayback> AttackRecorder::RecordAttack(ISkillContext& context, const ISkill& skill, bool triggerUseSkill) {
    const auto playback = New<SkillPlayback>();
    playback->Attacker = ActorOf(*context.User);
    playback->Target = ActorOf(*context.Target);
    playback->Skill = Retain(skill);

    _open.Add({playback, {}});
    const bool wasInPlace = std::exchange(_isInPlace, false);
    skill.Apply(context, triggerUseSkill).RunToEnd();
    _isInPlace = wasInPlace;

    // What follows the last effect: statuses that end with the attack, and the cost of a reaction.
    NoteChanges();
    const Impact& rest = _open.back().NextImpact;
    if (!rest.HitTargets.empty() || !rest.Changes.empty() || !rest.Cues.empty()) CloseImpact();
    _open.pop_back();
    return playback;
}

/// A skill that an attack triggers in one who is attacking already belongs to that attack.
void AttackRecorder::RecordTriggered(ISkillContext& context, const ISkill& skill, bool triggerUseSkill) {
    const bool isAttacking =
        _open.Any([&](const OpenAttack& attack) { return attack.Playback->Attacker->Stats() == context.User; });
    if (isAttacking && context.ApplyDepth > 0) {
        const bool wasInPlace = std::exchange(_isInPlace, true);
        skill.Apply(context, triggerUseSkill).RunToEnd();
        _isInPlace = wasInPlace;
        return;
    }

    NoteChanges();
    SkillPlayback& setter = *_open.back().Playback;
    const int32_t impact = setter.Impacts.Count();
    const Shared<SkillPlayback> triggered = RecordAttack(context, skill, triggerUseSkill);
    triggered->SetOffAt = impact;
    setter.Triggered.Add(triggered);
}

void AttackRecorder::AddHit(const CharacterStats& target, const Damage& damage) {
    _open.back().NextImpact.HitTargets.GetOrAdd(ActorOf(target), HitDamage(damage.Sequence)).Add(damage);
}

void AttackRecorder::NoteFirstBlow(const CharacterStats& target, const Damage& damage) {
    SkillPlayback& attack = *_open.back().Playback;
    if (attack.FirstBlowIsCritical) return;
    attack.FirstBlowIsCritical = damage.IsCriticalAttack;
    attack.FirstBlowTarget = ActorOf(target);
}

void AttackRecorder::NoteChanges() {
    for (int i = 0; i < _actors.Count(); ++i) {
        const Vitals now = Vitals::Of(*_actors[i]->Stats());
        const Vitals change = now - std::exchange(_vitals[i], now);
        if (change == Vitals()) continue;
        _actors[i]->Unshown = _actors[i]->Unshown + change;
        Vitals& noted = _open.back().NextImpact.Changes.GetOrAdd(_actors[i]);
        noted = noted + change;
    }
}

void AttackRecorder::CloseImpact() {
    NoteChanges();
    OpenAttack& attack = _open.back();
    attack.Playback->Impacts.Add(std::exchange(attack.NextImpact, {}));
}

Shared<Actor> AttackRecorder::ActorOf(const CharacterStats& stats) const {
    return _actors.Find([&](const Shared<Actor>& actor) { return actor->Stats() == &stats; });
}

}  // namespace Velmora::Combat
