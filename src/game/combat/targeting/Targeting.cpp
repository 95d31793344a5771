/*
 * Runs the player's choice of skill and target, from the start of a unit's turn until the attack
 * is handed over. HandlePlayerAttack enables targeting, waits for a confirmation, autoplay or the
 * end of the battle, then commits the choice and may open the next unit's selection in advance.
 * While `_attacker` is set, UpdateTargeting takes the skill from the HUD, finds a target, renews
 * the estimates and marks the units; UpdatePreviews turns the estimates into bars. `_attacker`,
 * `_target` and `_skill` are the state they share, and DisableTargeting empties all three.
 */
#include "game/combat/targeting/Targeting.h"

#include "game/combat/attacks/AttackPlayer.h"
#include "game/combat/camera/CombatCameraController.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/combat/targeting/AllowedTargets.h"
#include "game/combat/targeting/DamageEstimates.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/tutorial/FTUEManager.h"
#include "model/character/effects/ISkill.h"
#include "model/combat/commands/BattleCommands.h"

namespace Velmora::Combat {

using namespace Engine;
using Model::ISkill;
using Model::PrimaryTargets;

namespace {

OptionalText PlayerName() {
    const auto own = Game().PlayerInfoController->GetOwnDiscoveryInfo();
    return own ? own->PlayerName : OptionalText();
}

}  // namespace

Targeting::Targeting(BattleStage& stage, AttackPlayer& attacks) : _stage(stage), _attacks(attacks) {
    // DisableTargeting freezes the preview bars; the landed attack releases them here, when the
    // real loss is due to show.
    _attacks.Landed.Add(this, &Targeting::ClearPreviews);
}

void Targeting::Watch(const Shared<Actor>& actor) {
    actor->UI->OnSelect.Add(this, [this, actor](const auto&) { OnTapped(actor); });
    actor->UI->OnLongPress.Add(this, [this, actor](const auto&) {
        if (actor->IsAlive()) _stage.Hud->ShowCharacterInfo(actor);
    });
}

// Drops the references that targeting and the actor's team hold, so that a unit which has left is
// neither aimed at nor offered as the default target again.
void Targeting::Forget(const Actor& actor) {
    if (_attacker == &actor) DisableTargeting();
    if (_target == &actor) _target = nullptr;
    if (actor.Team->CurrentTarget == &actor) actor.Team->CurrentTarget = nullptr;
}

Routine Targeting::HandlePlayerAttack(Shared<Actor> attacker) {
    // Held for the whole routine, including its early return, and released when the routine ends.
    const BattleStage::Hold hold = _stage.HoldScript();
    Team& side = _stage.PlayerTeam();
    // Autoplay may have been switched on before the side existed, or just as the model was handing it back.
    if (_autoplayOn) side.IsPlayerControlled = false;
    _stage.Camera.FocusCameraOnActor(*attacker);
    co_await _stage.Camera.WaitForCameraFocus();

    EnableTargeting(attacker, false);
    // Input is already accepted during this delay; a confirmation given in it takes effect as soon
    // as the delay is over.
    co_await Seconds(_stage.Settings.PlayerInputDelay);
    // Autoplay switched on in the middle of a choice ends the wait too, because ToggleAutoplay
    // takes the side out of the player's control.
    co_await Until([&] { return IsConfirmed() || !side.IsPlayerControlled || _stage.IsOver; });

    // Both are copied before DisableTargeting, which sets the members to null.
    const Shared<Actor> target = _target;
    const Shared<ISkill> skill = _skill;
    DisableTargeting();
    if (_stage.IsOver) co_return;

    // Commit sends this index to the model, so it must be set before that call. A skill that is
    // null or no longer held gives a negative index, and the test below then keeps it from being
    // committed.
    attacker->LastSelectedSkillIndex = attacker->AvailableSkills.IndexOf(skill);
    if (side.IsPlayerControlled && target && attacker->LastSelectedSkillIndex >= 0) {
        Commit(attacker, target, skill);
    } else {
        // Nothing is played for this input, so its preview goes; but the turn's start may have changed what the unit
        // suffers from.
        ClearPreviews();
        attacker->UI->SetEffects(*attacker->Stats());
        if (!side.IsPlayerControlled) Game().Execute<Model::StartAutoplayCommand>(Game().VelmoraModel);
    }
    ShowNextAttackersSkills();
}

void Targeting::Commit(const Shared<Actor>& attacker, const Shared<Actor>& target, const Shared<ISkill>& skill) {
    // The routine gets the actors themselves, while the command names target and skill by index.
    _stage.Start(_attacks.HandleUnitSkill(attacker, target, skill));
    Game().Execute<Model::UseSkillCommand>(Game().VelmoraModel, target->Index, attacker->LastSelectedSkillIndex,
                                           PlayerName());
}

void Targeting::ShowNextAttackersSkills() {
    // `_nextAttacker` may point at no unit, so its range is checked before ActorOf is asked.
    if (!_stage.Settings.ShowSkillButtonsInAdvance || !_stage.Units.HasIndex(_nextAttacker)) return;
    // The one who comes next may not have come on yet, or may have fallen to the move that is being played.
    const Shared<Actor> next = _stage.ActorOf(_nextAttacker);
    if (next && next->IsAlive() && next->Team->IsPlayerControlled) EnableTargeting(next, true);
}

void Targeting::EnableTargeting(const Shared<Actor>& attacker, bool isNextTurn) {
    // Another attacker's selection is closed first. For the same attacker, chosen ahead of its
    // turn, the selection stays open and its skill is kept.
    if (_attacker != attacker) DisableTargeting();
    _attacker = attacker;
    // A confirming tap made while choosing ahead does not count for the turn itself; the player
    // has to confirm again.
    _isWaitingForTarget = true;
    attacker->UI->SetIsCurrent(true);
    // Must read IsTargetingNextTurn before the next line overwrites it: true means that a skill
    // was already picked in advance and is to stay.
    if (!attacker->IsTargetingNextTurn) _skill = FirstSkillOf(attacker);
    attacker->IsTargetingNextTurn = isNextTurn;
    // A choice begun ahead of the turn looks for its target again, and may find none now.
    _target = _estimatedTarget = nullptr;
    ClearPreviews();

    _stage.Hud->EnableAttackSelection(_attacker, nullptr, _skill, std::bind_front(&Targeting::IsSkillAvailable, this));
    UpdateTargeting();
}

void Targeting::DisableTargeting() {
    if (!_attacker) return;
    _stage.Hud->DisableAttackSelection();
    for (const Shared<Actor>& actor : _stage.Actors) {
        actor->UI->SetIsSelectionActive(false);
        actor->UI->SetIsSelected(false);
    }
    // Stops UpdatePreviews, so the bars keep the last preview until ClearPreviews runs, either
    // when the attack lands or when targeting is enabled again.
    _arePreviewsHeld = true;
    _attacker->IsTargetingNextTurn = false;
    _attacker->UI->SetIsCurrent(false);
    _attacker = _target = _estimatedTarget = nullptr;
    _skill = nullptr;
}

/// The skill used last may have been a granted one that has gone since.
Shared<ISkill> Targeting::FirstSkillOf(const Shared<Actor>& attacker) const {
    const List<Shared<ISkill>>& skills = attacker->AvailableSkills;
    const int32_t last = attacker->LastSelectedSkillIndex;
    if (skills.HasIndex(last) && IsSkillAvailable(attacker, _target, skills[last])) return skills[last];
    return skills.empty() ? nullptr : skills.front();
}

/// Whether it may be aimed at anybody. No skill is available until some target is chosen.
bool Targeting::IsSkillAvailable(const Shared<Actor>& attacker, const Shared<Actor>& target,
                                 const Shared<ISkill>& skill) const {
    return target && _stage.Actors.Any([&](const auto& actor) { return IsTargetAvailable(attacker, actor, skill); });
}

bool Targeting::CanAimAt(const Shared<Actor>& actor) const {
    return IsTargetAvailable(_attacker, actor, _skill);
}

void Targeting::UpdateTargeting() {
    if (!_attacker) return;
    // The HUD decides the skill. A change drops the target as well, since the new skill may not
    // reach it, and clearing `_estimatedTarget` forces new estimates even if the same target is
    // found again.
    if (_stage.Hud->SelectedAttack != _skill) {
        _skill = _stage.Hud->SelectedAttack;
        _target = _estimatedTarget = nullptr;
        ClearEstimates(_stage.Actors);
    }
    if (!_target) ChooseDefaultTarget();
    // A trial copies every unit's stats, so it is run only when the target has changed and not on
    // each update.
    if (_target && _target != _estimatedTarget) {
        _estimatedTarget = _target;
        UpdateDamageEstimates(_stage.Actors, *_attacker, *_target, *_skill);
    }
    MarkTargets();
    _stage.Hud->UpdateAttackSelection(_attacker, _target, _skill, std::bind_front(&Targeting::IsSkillAvailable, this));
}

/// The attacker's own side comes last. Within a side, the one aimed at last, else the first from its middle on.
void Targeting::ChooseDefaultTarget() {
    Team* team = _attacker->Team.Get();
    // Starts with the team after the attacker's and visits as many teams as there are. CanAimAt
    // turns down a null, so a team without a CurrentTarget or a unit without an actor is passed
    // over.
    for (int visited = 0; visited < _stage.Teams.Count() && !_target; ++visited) {
        team = &_stage.TeamAfter(*team);
        if (CanAimAt(team->CurrentTarget)) _target = team->CurrentTarget;

        const int count = team->Units.Count();
        for (int i = 0; i < count && !_target; ++i) {
            // With 5 units, count / 2 is 2 and the order is 2, 3, 4, 0, 1. An empty team never
            // enters the loop, so there is no modulo by zero.
            const Shared<Actor>& candidate = team->Units[(count / 2 + i) % count]->Actor;
            if (CanAimAt(candidate)) _target = team->CurrentTarget = candidate;
        }
    }
}

void Targeting::MarkTargets() const {
    const int available = _stage.Actors.Count([this](const Shared<Actor>& actor) { return CanAimAt(actor); });
    // With a maximum of 3 targets and 2 units available, the skill reaches all, and each available
    // unit on a side it is meant for is marked. With 4 available, only the chosen target is.
    const bool reachesAll = _skill && _skill->GetMaxTargetCount() >= available;
    for (const Shared<Actor>& actor : _stage.Actors) {
        CombatUnitUIOverlay& overlay = *actor->UI;
        overlay.SetIsSelectionActive(CanAimAt(actor));
        // One that cannot be aimed at keeps the mark it had; a mark shows only on one that can.
        if (!CanAimAt(actor)) continue;
        const bool isAlly = actor->IsAllyOf(*_attacker);
        const PrimaryTargets wholeSide = isAlly ? PrimaryTargets::User | PrimaryTargets::UserTeam
                                                : PrimaryTargets::Enemy | PrimaryTargets::EnemyTeam;
        overlay.SetTargetEffectiveness(*_attacker->Stats(), isAlly);
        overlay.SetIsTargetFriendly(isAlly);
        overlay.SetIsSelected(actor == _target || (reachesAll && _skill->HasPrimaryTargets(wholeSide)));
    }
}

bool Targeting::IsConfirmed() const {
    // Either a tap on the selected unit or the HUD can end the waiting. The target is checked
    // again here, because OnTapped accepts a unit that the skill may not reach.
    return !(_isWaitingForTarget && _stage.Hud->IsWaitingSelection) && CanAimAt(_target);
}

void Targeting::OnTapped(const Shared<Actor>& actor) {
    if (!_attacker) return;
    // Compared before the next line makes the tapped unit the target; otherwise the first tap on a
    // selected unit would already confirm. The default target is marked from the start, so one tap
    // on it is enough, while another unit takes one tap to aim and a second to confirm.
    if (actor == _target && actor->UI->IsSelected()) _isWaitingForTarget = false;
    _target = actor->Team->CurrentTarget = actor;
    FTUEManager::Instance()->FTUECombatCharacterClicked = true;
}

void Targeting::UpdatePreviews() const {
    if (_arePreviewsHeld) return;
    for (const Shared<Actor>& actor : _stage.Actors) {
        Vitals preview = actor->Shown();
        // Without a skill the preview equals the shown values. With one, 500 health less 120
        // physical and 30 direct damage previews 350. The attacker's energy shows the skill's cost
        // instead of its estimate.
        if (_skill) {
            preview.Health -= actor->DamageEstimate.Physical + actor->DamageEstimate.Direct;
            preview.Energy += actor == _attacker ? -_skill->EnergyCost() : actor->EnergyEstimate;
        }
        actor->UI->SetNormalizedPreviewHealth(actor->HealthShare(preview.Health));
        actor->UI->SetNormalizedPreviewEnergy(actor->EnergyShare(preview.Energy));
    }
}

void Targeting::ClearPreviews() {
    ClearEstimates(_stage.Actors);
    _arePreviewsHeld = false;
}

void Targeting::ToggleAutoplay(bool autoplay) {
    // When the model's check returns something, the request is dropped and `_autoplayOn` stays as
    // it was.
    if (autoplay && Game().Check<Model::StartAutoplayCommand>(Game().VelmoraModel)) return;
    _autoplayOn = autoplay;
    // Before the teams exist only the flag is kept, and HandlePlayerAttack applies it later.
    // Switching autoplay off clears the flag but does not give the side back to the player here.
    if (autoplay && !_stage.Teams.empty()) _stage.PlayerTeam().IsPlayerControlled = false;
}

List<Shared<Actor>> Targeting::Allies() const {
    // Without an attacker there are no sides to tell apart, so this list and that of Enemies are
    // both empty.
    return _stage.Actors.Where([this](const Shared<Actor>& actor) { return _attacker && actor->IsAllyOf(*_attacker); });
}

List<Shared<Actor>> Targeting::Enemies() const {
    return _stage.Actors.Where(
        [this](const Shared<Actor>& actor) { return _attacker && !actor->IsAllyOf(*_attacker); });
}

}  // namespace Velmora::Combat
