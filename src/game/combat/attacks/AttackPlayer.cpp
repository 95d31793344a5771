/*
 * Plays skills that have already been applied: the recorder changes the units' stats in one go and
 * returns a record, and the coroutines here show that record over time. Show holds the script and
 * leads into PerformAttack, which walks the attacker up, strikes, waits for the attacks it set
 * off, and brings the attacker back. Those attacks run through PerformAttack too, beside their
 * parent, and are tracked by a shared counter. Animation signals arrive in _swing, a single record
 * that the latest strike overwrites.
 */
#include "game/combat/attacks/AttackPlayer.h"

#include "core/ScopeExit.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "game/combat/attacks/AttackRecorder.h"
#include "game/combat/attacks/UnitFeedback.h"
#include "game/combat/camera/CombatCameraController.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/director/Formation.h"
#include "game/combat/events/AttackSignals.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/overlay/CombatUnit.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/location/navigation/UnitNavigator.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/character/effects/ISkill.h"

namespace Velmora::Combat {

using namespace Engine;
using Model::SkillSequence;
using Navigation::UnitNavigator;

AttackPlayer::AttackPlayer(BattleStage& stage, UnitFeedback& feedback) : _stage(stage), _feedback(feedback) {
    // The signals name no attacker, so both handlers write to whichever swing started last.
    PerHost<AttackSignals>().AttackBegan.Add(this, &AttackPlayer::CurrentAttackEndTime);
    PerHost<AttackSignals>().HitLanded.Add(this, &AttackPlayer::HitEventCallback);
}

Routine AttackPlayer::HandleUnitSkill(Shared<Actor> attacker, Shared<Actor> target, Shared<Model::ISkill> skill) {
    // The recorder does not pay the cost. As it is paid before the recorder first reads health and
    // energy, it is not among the changes still to be shown.
    skill->ApplyEnergyCost(*attacker->Stats());
    co_await Show(Apply(_stage.PartiesOf(*attacker, *target), *skill, true), true);
}

Model::Steps AttackPlayer::HandleTriggeredSkill(const Model::ISkillContext& context, const Model::ISkill& skill,
                                                bool triggerUseSkill) {
    // A user with no actor on stage is skipped. Otherwise the stats change before this returns and
    // only the showing runs on, so there are no steps left to hand back.
    if (_stage.FindActor(*context.User)) {
        _stage.Start(Show(Apply(Model::SkillParties(context), skill, triggerUseSkill), false));
    }
    return {};
}

Routine AttackPlayer::Show(Shared<SkillPlayback> attack, bool isUnitSkill) {
    const BattleStage::Hold hold = _stage.HoldScript();
    // Recording has added its changes to Unshown, so they must be cleared on each way out,
    // including the early return during playback, when nothing is shown. Declared after the hold,
    // this runs before the hold is let go.
    const ScopeExit catchUp([actors = _stage.Actors] {
        for (const Shared<Actor>& actor : actors) actor->Unshown = {};
    });
    if (_stage.PlaybackOn()) co_return;

    const Shared<Actor> attacker = attack->Attacker;
    // What the start or the end of a turn sets off plays as it comes, with no turn of its own.
    if (isUnitSkill) {
        attacker->UI->SetIsCurrent(true);
        // The move starts with the glide to the attacker and overrules it while both run, so that the shot is under
        // way when the attacker sets off.
        _stage.Camera.PlayAttackCamera(*attack, _stage.Units[attacker->Index]->CharacterId);
        _stage.Camera.FocusCameraOnActor(*attacker);
        // The other side is seen before it acts; the player's own units, also under Auto, set off as the camera turns.
        if (attacker->Team->IsNPC) co_await _stage.Camera.WaitForCameraFocus();
    }
    co_await PerformAttack(attack);
    if (isUnitSkill) attacker->UI->SetIsCurrent(false);
}

Shared<SkillPlayback> AttackPlayer::Apply(Model::SkillParties parties, const Model::ISkill& skill,
                                          bool triggerUseSkill) {
    AttackRecorder recorder(
        _stage.Actors, [this] { return _stage.NextRoll(); },
        [this](const Shared<Actor>& actor, const Model::StatusEffect& effect) { _feedback.OnResisted(actor, effect); });
    _feedback.PostponeTo(&recorder);
    // Declared after the recorder and so destroyed before it, which keeps the feedback from
    // holding a pointer to a dead recorder.
    const ScopeExit resume([this] { _feedback.PostponeTo(nullptr); });
    return recorder.Record(std::move(parties), skill, triggerUseSkill);
}

Routine AttackPlayer::PerformAttack(Shared<SkillPlayback> attack) {
    const Actor& attacker = *attack->Attacker;
    const Actor* const target = attack->Target.Get();
    const AttackMovementParameters& movement = _stage.Settings.MovementOf(attack->Sequence());
    const int32_t startNode = attacker.Navigator().CurrentNode();
    const bool isAimedAtEnemies =
        attack->Skill->HasAnyOfPrimaryTargets(Model::PrimaryTargets::Enemy | Model::PrimaryTargets::EnemyTeam);
    // An attacker with a negative node, or a skill aimed at enemies whose target is missing or has
    // such a node, is not shown at all, and Landed is not raised. Other skills may go on without a
    // target.
    if (startNode < 0 || (isAimedAtEnemies && (!target || target->Navigator().CurrentNode() < 0))) co_return;
    const bool shakesCamera = attack->Skill->Sequence() != SkillSequence::Disabled;
    // The attacks that this one sets off play beside it, each from the impact that sets it off.
    const auto triggered = New<int32_t>(0);
    _stage.Hud->ShowAttackInfo(Texts().GetSkillName(attack->Skill->Id()), attacker.Team->IsPlayerControlled);

    // A reaction of one whose fall has been shown already: its figure lies, and a swing would raise it.
    if (!attacker.SeemsAlive()) {
        for (int i = 0; i < attack->Impacts.Count(); ++i) {
            SetOff(*attack, i, triggered);
            _feedback.ShowImpact(attack->Impacts[i], movement, shakesCamera);
        }
        SetOff(*attack, attack->Impacts.Count(), triggered);
        co_await Until([triggered] { return *triggered == 0; });
        Landed.Raise();
        _stage.Camera.OnAttackEnded();
        co_return;
    }

    attacker.UI->SetIsAttackPlaying(true);
    attacker.Character().SetDash(_stage.Settings.UseDash);
    attacker.Character().SetDashBackwards(false);
    if (target) PlayEffectAtFeet(movement.Effects.OnBeginApproach, *target);

    const bool hasApproached = target && Approach(*attack, movement);
    if (!hasApproached && target && !target->IsAllyOf(attacker)) Face(attacker, target->Navigator().Position());
    co_await While([&] { return IsWalking(attacker); });
    co_await Strike(attack, movement, shakesCamera, triggered);
    co_await Until([triggered] { return *triggered == 0; });
    Landed.Raise();

    // Asked again because an attack set off meanwhile may have felled the attacker, who then does
    // not go back. The resets below run in either case.
    if (attacker.SeemsAlive()) {
        PlayEffectAtFeet(movement.Effects.OnBeginReturn, attacker);
        if (hasApproached && movement.ReturnEnabled)
            co_await Return(attack->Attacker, startNode, movement.ReturnDuration);
        if (target) PlayEffectAtFeet(movement.Effects.OnEndReturn, *target);
        FaceAnOpponent(*attack);
    }
    attacker.Navigator().SetMovementSpeed(_stage.Settings.UnitWalkSpeed);
    attacker.UI->SetIsAttackPlaying(false);
    _stage.Camera.OnAttackEnded();
    attacker.Character().SetDash(false);
}

void AttackPlayer::SetOff(const SkillPlayback& attack, int32_t impact, const Shared<int32_t>& playing) {
    for (const Shared<SkillPlayback>& triggered : attack.Triggered) {
        // SetOffAt is the number of impacts closed when the attack was triggered. With three
        // impacts, 1 starts it just before the second is shown, and 3 starts it in the extra call
        // after the loop.
        if (triggered->SetOffAt == impact) _stage.Start(PlayAlongside(triggered, playing));
    }
}

Routine AttackPlayer::PlayAlongside(Shared<SkillPlayback> attack, Shared<int32_t> playing) {
    // Counted before anything is awaited, and uncounted on scope exit even when PerformAttack
    // returns early, so that the parent's wait for zero can end.
    ++*playing;
    const ScopeExit done([playing] { --*playing; });
    co_await PerformAttack(std::move(attack));
}

bool AttackPlayer::Approach(const SkillPlayback& attack, const AttackMovementParameters& movement) const {
    UnitNavigator& navigator = attack.Attacker->Navigator();
    const UnitNavigator& target = attack.Target->Navigator();
    // The distance is capped first: with a maximum of 6, a target 10 away counts as 6, so an
    // ApproachDistance of 2 allows a move and one of 6 does not.
    const float distance =
        std::min(glm::distance(navigator.Position(), target.Position()), movement.ApproachMaxDistance);
    // Whoever has closed in counts as standing on the node of its target.
    const bool isThere = target.CurrentNode() == navigator.CurrentNode() || distance <= movement.ApproachDistance;
    if (!movement.ApproachEnabled || isThere || target.CurrentNode() < 0) return false;

    navigator.TravelToOverridePosition(target.CurrentNode(), target.Position());
    navigator.ClipAtDistance(movement.ApproachMaxDistance);
    navigator.Backtrack(movement.ApproachDistance);
    navigator.SetMovementSpeedForTravelTime(movement.ApproachDuration);
    return true;
}

Routine AttackPlayer::Strike(Shared<SkillPlayback> attack, const AttackMovementParameters& movement, bool shakesCamera,
                             Shared<int32_t> triggered) {
    const bool isPassive = movement.Movement == SkillSequence::Disabled;
    const float length = isPassive ? _stage.Settings.DisabledSequenceDelay : _stage.Settings.AttackMovementDelay;
    // Must be reset before the animation starts below, or its signals would be wiped. The end time
    // is provisional until AttackBegan brings the real duration.
    _swing = {.StartTime = Time::Now(), .EndTime = Time::Now() + length};
    _feedback.ResetStatusEffectIndex();
    PlayEffectAtFeet(movement.Effects.OnAttack, *attack->Attacker);
    attack->Attacker->Unit->PerformAttack(movement.AttackAnimationIndex);

    // Impacts beyond the last marker come with it; without markers, all come at the end.
    const auto isOver = [this] { return Time::Now() > _swing.EndTime; };
    for (int i = 0; i < attack->Impacts.Count(); ++i) {
        // With three impacts and two markers, the first marker frees impact 0; the second leaves
        // no hits, which frees 1 and 2 together.
        co_await Until([&] { return _swing.HitsLanded > i || !_swing.HasHitsLeft || isOver(); });
        SetOff(*attack, i, triggered);
        co_await _stage.Camera.WaitForCameraSplinePoint("Wait_For_Hit");
        // Impact 0 sounds even without a marker, later ones only if a marker of their own has
        // landed. In the case above impact 2 is silent, as 2 < 2 fails.
        if (i == 0 || i < _swing.HitsLanded) UXHelpers::PlaySound(movement.StrikeSound);
        _feedback.ShowImpact(attack->Impacts[i], movement, shakesCamera);
    }
    SetOff(*attack, attack->Impacts.Count(), triggered);
    co_await Until(isOver);
    _feedback.ResetStatusEffectIndex();
}

Routine AttackPlayer::Return(Shared<Actor> attacker, int32_t node, float duration) const {
    attacker->Character().SetDashBackwards(true);
    attacker->Navigator().TravelTo(node, _stage.Settings.UseDash);
    attacker->Navigator().SetMovementSpeedForTravelTime(duration);
    co_await While([&] { return IsWalking(*attacker); });
}

void AttackPlayer::FaceAnOpponent(const SkillPlayback& attack) const {
    const Actor& attacker = *attack.Attacker;
    Shared<Actor> faced = attack.Target;
    // After helping its own side, or without a target, the attacker turns to an opponent if there
    // is one, else to the ally it helped, if any.
    if (!faced || faced->IsAllyOf(attacker)) {
        const Shared<Actor> opponent = OpponentFrom(_stage.Actors, attacker, Random::Range(0, _stage.Actors.Count()));
        if (opponent) faced = opponent;
    }
    if (faced) Face(attacker, faced->Navigator().Position());
}

Shared<Actor> OpponentFrom(const List<Shared<Actor>>& actors, const Actor& attacker, int start) {
    for (int i = 0; i < actors.Count(); ++i) {
        // With four actors and a start of 3 the order is 3, 0, 1, 2. An empty list never gets as
        // far as the remainder.
        const Shared<Actor>& actor = actors[(start + i) % actors.Count()];
        if (!actor->IsAllyOf(attacker)) return actor;
    }
    return nullptr;
}

void AttackPlayer::CurrentAttackEndTime(float animationDuration) {
    // Counted from the start of the swing, not from now: a start at 10 with a duration of 1.5 ends
    // at 11.5.
    _swing.EndTime = _swing.StartTime + animationDuration;
}

void AttackPlayer::HitEventCallback(int32_t remainingHits) {
    ++_swing.HitsLanded;
    _swing.HasHitsLeft = remainingHits > 0;
}

}  // namespace Velmora::Combat
