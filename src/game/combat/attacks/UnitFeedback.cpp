/*
 * Turns changes in stat blocks and recorded impacts into numbers, effects, sounds, icons and
 * music. Watch subscribes the handlers, which look up the actor in the stage and pass what is to
 * be seen through Cue: it is dropped during playback, stored while a recorder is set, or shown at
 * once. ShowImpact later plays what was recorded, first settling the health still unshown, then
 * the hits, then the cues. Changes to the skill list bypass Cue and take effect immediately.
 */
#include "game/combat/attacks/UnitFeedback.h"

#include "client/media/music/MusicManager.h"
#include "client/ui/effects/EffectManager.h"
#include "game/combat/attacks/AttackRecorder.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/overlay/CombatUnit.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/UXHelpers.h"
#include "model/character/effects/ISkill.h"
#include "model/character/effects/StatusEffect.h"

namespace Velmora::Combat {

using Kestrix::Sdk::Audio::Experimental::MusicManager;
using Kestrix::Sdk::Audio::Experimental::PartIntensity;
using Kestrix::Sdk::UX::Effect::EffectManager;
using Model::CharacterStats;
using Model::Damage;
using Model::FixedPoint;
using Model::ISkill;
using Model::SkillSequence;
using Model::StatField;
using Model::StatName;

namespace {

// Healing is negative damage, and the sum decides: Physical 10 with Direct -15 gives -5 and heals,
// while a sum of zero counts as a hit.
bool Heals(const Damage& damage) {
    return damage.Physical + damage.Direct < 0;
}

// The order of the tests is the priority: healing hides both critical flags, and a critical attack
// hides a critical defence. AccentOf ranks them the same way, so sound and effect agree.
const char* SoundOf(const Damage& damage) {
    if (Heals(damage)) return "Combat/SFX/Heal";
    if (damage.IsCriticalAttack) return "Combat/SFX/HitCritical";
    return damage.IsCriticalDefence ? "Combat/SFX/Block" : "Combat/SFX/Hit";
}

const char* AccentOf(const Damage& damage) {
    if (Heals(damage)) return "CombatFX_Heal";
    if (damage.IsCriticalAttack) return "CombatFX_HitCritical";
    return damage.IsCriticalDefence ? "CombatFX_Shield" : "";
}

// With a maximum of 300, health of 99 gives High, 100 to 199 Medium, and 200 or more Low. A team
// with no actors yet compares 0 with 0 and stays Low. The fallen keep counting towards the maximum
// as long as they have an actor.
PartIntensity IntensityOf(const Team& team) {
    FixedPoint health;
    FixedPoint maximum;
    // Those of a later wave count from their coming on.
    for (const Shared<Unit>& unit : team.Units) {
        if (!unit->Actor) continue;
        health += unit->Actor->Shown().Health;
        maximum += unit->Stats()->MaxHealth;
    }
    if (health < maximum / 3) return PartIntensity::High;
    return health < maximum * 2 / 3 ? PartIntensity::Medium : PartIntensity::Low;
}

// The empty name is how AccentOf says that a plain hit has no accent.
void PlayEffect(const std::string& name, Engine::SceneObject& anchor) {
    if (!name.empty()) EffectManager::Instance()->PlayEffect(name, anchor, true);
}

}  // namespace

// The stage is kept by reference and must outlive this object.
UnitFeedback::UnitFeedback(BattleStage& stage)
    : _stage(stage),
      _takeDamageEffects(stage.Settings.TakeDamageEffectTemplate),
      _statEffects(stage.Settings.StatEffectTemplate) {}

void UnitFeedback::Watch(const Actor& actor) {
    CharacterStats& stats = *actor.Stats();
    stats.OnTakeDamage.Add(this, &UnitFeedback::OnUnitTakeDamage);
    stats.OnApplyStat.Add(this, &UnitFeedback::OnApplyStat);
    stats.OnUnapplyStat.Add(this, &UnitFeedback::OnUnapplyStat);
    stats.OnAddOrReplaceSkill.Add(this, &UnitFeedback::OnAddOrReplaceSkill);
    stats.OnRemoveSkill.Add(this, &UnitFeedback::OnRemoveSkill);
}

/// Outside an attack, that is damage and healing over time.
void UnitFeedback::OnUnitTakeDamage(CharacterStats& stats, const Damage& damage) {
    const Shared<Actor> actor = _stage.FindActor(stats);
    // With a recorder set, the damage belongs to an attack, whose numbers come from the buckets in
    // ShowImpact; showing it here too would double them.
    if (_recorder || !actor || _stage.PlaybackOn()) return;
    // Before the test for life, so that a unit killed by damage over time still updates the bars
    // and the music, though it gets no number.
    OnHealthShown();
    if (!actor->IsAlive()) return;
    // The amount goes into Direct alone, negated for healing so that the sign survives, and with
    // the critical flags left off.
    ShowNumber(*actor, {.Direct = Heals(damage) ? -damage.AbsoluteTotal() : damage.AbsoluteTotal()});
    PlayEffectAtChest(Heals(damage) ? "CombatFX_Heal" : "CombatFX_Hit", *actor);
    UXHelpers::PlaySound(Heals(damage) ? "Combat/SFX/Heal" : "Combat/SFX/Spark");
}

void UnitFeedback::OnApplyStat(CharacterStats& stats, StatName name, StatField field, FixedPoint oldValue) {
    const Shared<Actor> actor = _stage.FindActor(stats);
    if (!actor) return;
    // Read now and not inside the cue, which may run much later. A stat going from 5 to 8 is thus
    // shown as 8 with a change of 3, even if it has moved on to 10 by then. The cue also holds the
    // actor, but only a plain pointer to this object.
    const FixedPoint value = stats[name].Get(field);
    Cue([this, actor, name, value, change = value - oldValue] { ShowStat(*actor, name, value, change); });
}

void UnitFeedback::OnUnapplyStat(CharacterStats& stats, StatName, StatField, FixedPoint) {
    // Unlike the value in OnApplyStat, the stats are read when the cue runs, so the icons show
    // what is in force at that moment.
    if (const Shared<Actor> actor = _stage.FindActor(stats)) Cue([actor] { actor->UI->SetEffects(*actor->Stats()); });
}

void UnitFeedback::OnResisted(const Shared<Actor>& actor, const Model::StatusEffect& effect) {
    // Only the first entry is named in the label, and front() needs the list not to be empty.
    if (effect.Stats.Entries.empty()) return;
    Cue([actor, stat = effect.Stats.Entries.front().Name] { actor->UI->TriggerResist(stat); });
}

void UnitFeedback::OnAddOrReplaceSkill(CharacterStats& stats, const Shared<ISkill>& skill) {
    const Shared<Actor> actor = _stage.FindActor(stats);
    if (!actor) return;
    List<Shared<ISkill>>& skills = actor->AvailableSkills;
    // A ReplaceId below 1 means a plain addition. Otherwise the skill's own id is sought first:
    // skill 7 replacing 3 overwrites a 7 that is already listed, and takes the place of 3 only
    // when there is no 7. If neither is found, the list stays as it is.
    if (skill->ReplaceId() < 1) return skills.Add(skill);
    // The list was taken from the model, which may have made the exchange by then.
    for (const int32_t id : {skill->Id(), skill->ReplaceId()}) {
        const int replaced = skills.FindIndex([id](const Shared<ISkill>& own) { return own->Id() == id; });
        if (replaced < 0) continue;
        skills[replaced] = skill;
        return;
    }
}

void UnitFeedback::OnRemoveSkill(CharacterStats& stats, const Shared<ISkill>& skill) {
    if (const Shared<Actor> actor = _stage.FindActor(stats)) actor->AvailableSkills.Remove(skill);
}

// Playback is tested first, so even a set recorder receives nothing then.
void UnitFeedback::Cue(Action<> show) const {
    if (_stage.PlaybackOn()) return;
    _recorder ? _recorder->AddCue(std::move(show)) : show();
}

void UnitFeedback::ShowImpact(const Impact& impact, const AttackMovementParameters& movement, bool shakesCamera) {
    // Done for all units before anything is shown, so that the hits, the cues and the music below
    // work from the state after the impact.
    for (const auto& [actor, change] : impact.Changes) actor->Unshown = actor->Unshown - change;
    for (const auto& [target, hit] : impact.HitTargets) {
        // Plain damage of 10 and a critical 30 on one target give two numbers, two sounds and two
        // accents, but the OnHit effect plays once. It plays even when all buckets are zero.
        const List<Damage> buckets = hit.Buckets();
        for (const Damage& damage : buckets) ShowHit(*target, damage, shakesCamera);
        PlayEffectAtChest(movement.Effects.OnHit, *target);
    }
    for (const Action<>& cue : impact.Cues) cue();
    if (!impact.Changes.empty()) OnHealthShown();
}

void UnitFeedback::ShowHit(Actor& target, const Damage& damage, bool shakesCamera) {
    const SkillSequence sequence = damage.Sequence;
    if (shakesCamera) {
        const bool isPreferred = sequence == SkillSequence::Preferred;
        MainCamera::Instance()->PlaySkillEffect(int(isPreferred ? target.Stats()->PreferredSequence : sequence));
    }
    ShowNumber(target, damage);
    PlayEffectAtChest(AccentOf(damage), target);
    UXHelpers::PlaySound(SoundOf(damage));
    // A unit in the middle of its own attack animation does not flinch; its number, accent and
    // sound have already been played.
    if (target.UI->IsAttackPlaying()) return;
    target.Unit->HitEffect(_stage.Settings.MovementOf(sequence).TakeDamageAnimationIndex, true, damage.Direct < 0,
                           target.IsDisabled(), target.Stats()->IsTaunted(), !target.SeemsAlive());
}

void UnitFeedback::ShowNumber(Actor& actor, const Damage& damage, const std::string& contributor) {
    // The slot comes from the counter that ShowStat shares and then moves on, so the next number
    // or label starts from another slot.
    _takeDamageEffects.CreateInstance()->Play(actor.Unit->Owner().Position(), actor.StatusEffectIndex++, damage,
                                              contributor);
}

void UnitFeedback::ShowStat(Actor& actor, StatName name, FixedPoint value, FixedPoint change) {
    // A gain in health appears as a healing number, +5 becoming Direct -5, and a loss shows
    // nothing here. Health never gets a label or refreshes the icons.
    if (name == StatName::Health) {
        if (change > 0) ShowNumber(actor, {.Direct = -change});
        return;
    }
    // Damage over time has an icon but no label, so it uses up no slot.
    if (name != StatName::DamageOverTime) {
        _statEffects.CreateInstance()->Play(actor.Unit->Owner().Position(), actor.StatusEffectIndex, name, value,
                                            change);
        // With three simultaneous effects, slot 2 is followed by (2 + 1) mod 3 = 0.
        actor.StatusEffectIndex = Remainder(actor.StatusEffectIndex + 1, _stage.Settings.MaxSimultaneousStatusEffects);
    }
    actor.UI->SetEffects(*actor.Stats());
}

void UnitFeedback::ShowFall(const Actor& actor) const {
    actor.Unit->HitEffect(0, false, false, false, false, true);
}

void UnitFeedback::TakeRaidDamage(const Model::TurnAction& action) {
    if (!action.HVTEnemyHealthChange) return;
    const List<FixedPoint>& changes = *action.HVTEnemyHealthChange;
    for (const Shared<Unit>& enemy : _stage.EnemyTeam().Units) {
        // The list goes by place within the team, and a unit beyond its end counts as unchanged. A
        // positive change is damage: 40 shows as 40 and is taken off the health below.
        const FixedPoint change = changes.HasIndex(enemy->IndexWithinTeam) ? changes[enemy->IndexWithinTeam] : 0;
        if (change == 0 || !enemy->Actor) continue;
        ShowNumber(*enemy->Actor, {.Direct = change}, action.HVTOriginatorName + " ");
        enemy->Stats()->Health.Value -= change;
    }
    _stage.Hud->SetHVTHealths(_stage.EnemyTeam().Units);
}

void UnitFeedback::ResetStatusEffectIndex() const {
    for (const Shared<Actor>& actor : _stage.Actors) actor->StatusEffectIndex = 0;
}

void UnitFeedback::OnHealthShown() const {
    _stage.Hud->SetHVTHealths(_stage.EnemyTeam().Units);
    UpdateMusicIntensity();
}

void UnitFeedback::UpdateMusicIntensity() const {
    PartIntensity intensity = PartIntensity::Low;
    // The strongest intensity wins, whichever side it comes from: a nearly beaten enemy team
    // raises the music even if the player's team is unhurt. This relies on the enum rising from
    // Low to High.
    for (const Shared<Team>& team : _stage.Teams) intensity = std::max(intensity, IntensityOf(*team));
    MusicManager::Instance()->SetIntensity(intensity, true);
}

void PlayEffectAtFeet(const std::string& name, const Actor& actor) {
    PlayEffect(name, actor.Unit->Owner());
}

void PlayEffectAtChest(const std::string& name, const Actor& actor) {
    const Handle<Engine::SceneObject> torso = actor.Character().EffectPositions.Torso;
    // A character without a torso point gets the effect at the unit's own object.
    PlayEffect(name, torso ? *torso : actor.Unit->Owner());
}

}  // namespace Velmora::Combat
