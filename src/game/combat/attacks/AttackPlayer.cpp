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
    PerHost<AttackSignals>().AttackBegan.Add(this, &AttackPlayer::CurrentAttackEndTime);
    PerHost<AttackSignals>().HitLanded.Add(this, &AttackPlayer::HitEventCallback);
}

Routine AttackPlayer::HandleUnitSkill(Shared<Actor> attacker, Shared<Actor> target, Shared<Model::ISkill> skill) {
    skill->ApplyEnergyCost(*attacker->Stats());
    co_await Show(attacker, Apply(_stage.PartiesOf(*attacker, *target), *skill, true));
}

Model::Steps AttackPlayer::HandleTriggeredSkill(const Model::ISkillContext& context, const Model::ISkill& skill,
                                                bool triggerUseSkill) {
    if (const Shared<Actor> attacker = _stage.FindActor(*context.User)) {
        _stage.Start(Show(attacker, Apply(Model::SkillParties(context), skill, triggerUseSkill)));
    }
    return {};
}

Routine AttackPlayer::Show(Shared<Actor> attacker, Shared<SkillPlayback> attack) {
    const BattleStage::Hold hold = _stage.HoldScript();
    const ScopeExit catchUp([actors = _stage.Actors] {
        for (const Shared<Actor>& actor : actors) actor->Unshown = {};
    });
    if (_stage.PlaybackOn()) co_return;

    attacker->UI->SetIsCurrent(true);
    // The move starts with the glide to the attacker and overrules it while both run, so that the shot is under way
    // when the attacker sets off.
    _stage.Camera.PlayAttackCamera(*attack, _stage.Units[attacker->Index]->CharacterId);
    _stage.Camera.FocusCameraOnActor(*attacker);
    // The other side is seen before it acts; the player's own units, also under Auto, set off as the camera turns.
    if (attacker->Team->IsNPC) co_await _stage.Camera.WaitForCameraFocus();
    co_await PerformAttack(attack);
    _stage.Camera.OnAttackEnded();
    attacker->UI->SetIsCurrent(false);
}

Shared<SkillPlayback> AttackPlayer::Apply(Model::SkillParties parties, const Model::ISkill& skill,
                                          bool triggerUseSkill) {
    AttackRecorder recorder(_stage.Actors, [this] { return _stage.NextRoll(); });
    _feedback.PostponeTo(&recorder);
    const ScopeExit resume([this] { _feedback.PostponeTo(nullptr); });
    return recorder.Record(std::move(parties), skill, triggerUseSkill);
}

Routine AttackPlayer::PerformAttack(Shared<SkillPlayback> attack) {
    const Actor& attacker = *attack->Attacker;
    const AttackMovementParameters& movement = _stage.Settings.MovementOf(attack->Sequence());
    const int32_t startNode = attacker.Navigator().CurrentNode();

    // A reaction acts before the blow that sets it off, so whoever reacts may be seen to have fallen already.
    if (!attacker.SeemsAlive()) {
        for (const Impact& impact : attack->Impacts) _feedback.ShowImpact(impact, movement);
        for (const Shared<SkillPlayback>& triggered : attack->Triggered) co_await PerformAttack(triggered);
        co_return;
    }

    attacker.UI->SetIsAttackPlaying(true);
    attacker.Character().SetDash(_stage.Settings.UseDash);
    attacker.Character().SetDashBackwards(false);
    _stage.Hud->ShowAttackInfo(Texts().GetSkillName(attack->Skill->Id()), !attacker.Team->IsNPC);
    PlayEffectAtFeet(movement.Effects.OnBeginApproach, *attack->Target);

    const bool hasApproached = Approach(*attack, movement);
    if (!hasApproached && !attack->Target->IsAllyOf(attacker)) Face(attacker, attack->Target->Navigator().Position());
    co_await While([&] { return IsWalking(attacker); });
    co_await Strike(attack, movement);

    // From here on it may be struck in its turn.
    attacker.UI->SetIsAttackPlaying(false);
    for (const Shared<SkillPlayback>& triggered : attack->Triggered) co_await PerformAttack(triggered);

    if (attacker.SeemsAlive()) {
        PlayEffectAtFeet(movement.Effects.OnBeginReturn, attacker);
        if (hasApproached && movement.ReturnEnabled)
            co_await Return(attack->Attacker, startNode, movement.ReturnDuration);
        PlayEffectAtFeet(movement.Effects.OnEndReturn, *attack->Target);
        FaceAnOpponent(*attack);
    }
    attacker.Navigator().SetMovementSpeed(_stage.Settings.UnitWalkSpeed);
    attacker.Character().SetDash(false);
}

bool AttackPlayer::Approach(const SkillPlayback& attack, const AttackMovementParameters& movement) const {
    UnitNavigator& navigator = attack.Attacker->Navigator();
    const UnitNavigator& target = attack.Target->Navigator();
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

Routine AttackPlayer::Strike(Shared<SkillPlayback> attack, const AttackMovementParameters& movement) {
    const bool isPassive = movement.Movement == SkillSequence::Disabled;
    const float length = isPassive ? _stage.Settings.DisabledSequenceDelay : _stage.Settings.AttackMovementDelay;
    _swing = {.StartTime = Time::Now(), .EndTime = Time::Now() + length};
    _feedback.ResetStatusEffectIndex();
    PlayEffectAtChest(movement.Effects.OnAttack, *attack->Attacker);
    attack->Attacker->Unit->PerformAttack(movement.AttackAnimationIndex);

    // Impacts beyond the last marker come with it; without markers, all come at the end.
    const auto isOver = [this] { return Time::Now() > _swing.EndTime; };
    for (int i = 0; i < attack->Impacts.Count(); ++i) {
        co_await Until([&] { return _swing.HitsLanded > i || !_swing.HasHitsLeft || isOver(); });
        co_await _stage.Camera.WaitForCameraSplinePoint("Wait_For_Hit");
        if (i == 0 || i < _swing.HitsLanded) UXHelpers::PlaySound(movement.StrikeSound);
        _feedback.ShowImpact(attack->Impacts[i], movement);
    }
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
    if (faced->IsAllyOf(attacker)) {
        const Shared<Actor> opponent = OpponentFrom(_stage.Actors, attacker, Random::Range(0, _stage.Actors.Count()));
        if (opponent) faced = opponent;
    }
    Face(attacker, faced->Navigator().Position());
}

Shared<Actor> OpponentFrom(const List<Shared<Actor>>& actors, const Actor& attacker, int start) {
    for (int i = 0; i < actors.Count(); ++i) {
        const Shared<Actor>& actor = actors[(start + i) % actors.Count()];
        if (!actor->IsAllyOf(attacker)) return actor;
    }
    return nullptr;
}

void AttackPlayer::CurrentAttackEndTime(float animationDuration) {
    _swing.EndTime = _swing.StartTime + animationDuration;
}

void AttackPlayer::HitEventCallback(int32_t remainingHits) {
    ++_swing.HitsLanded;
    _swing.HasHitsLeft = remainingHits > 0;
}

}  // namespace Velmora::Combat
