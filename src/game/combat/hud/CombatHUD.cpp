/*
 * Runs the battle screen: notices, skill row, autoplay and pause buttons, raid bars and the unit
 * card. Opening resets the widgets and then waits, with the cameras off, until a battle of known
 * type exists. During a turn the skill row's callbacks write SelectedAttack, PreviousAttack and
 * IsWaitingSelection, the public state from which the player's choice is read.
 * EnableAttackSelection must come before UpdateAttackSelection, which does nothing while the row
 * is inactive.
 */
#include "game/combat/hud/CombatHUD.h"

#include "core/types/Describe.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/director/Actor.h"
#include "game/combat/hud/CombatSettingsPopup.h"
#include "game/combat/hud/CombatUICharacterInfoPopup.h"
#include "game/combat/hud/CombatUISkillButtons.h"
#include "game/combat/hud/RaidHealthBars.h"
#include "game/shell/GameManager.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora::UX::Popup {
namespace {

using namespace Engine;
using Combat::CombatVisualization;
using Model::ActionType;
using Model::ISkill;
using BattleType = Model::VelmoraModel::CombatMissionType;

/// Empty when there is none.
Shared<Model::CombatModel> Battle() {
    return Game().VelmoraModel ? Game().VelmoraModel->Combat : nullptr;
}

bool IsRaid() {
    return Battle() && Battle()->CurrentBattleType == BattleType::HVTMission;
}

/// An empty text hides it.
void ShowNotice(Label& label, std::string text) {
    // The text is tested before it is moved into the label; in the opposite order the test would
    // see a moved-from string.
    label.Owner().Parent()->SetActive(!text.empty());
    label.SetText(std::move(text));
}

}  // namespace

DESCRIBE(CombatHUDAttackInfo) {
    type.Base<Component>().REQUIRED_FIELDS(_attackInfoText, _rules, _friendlyColor, _hostileColor);
}

void CombatHUDAttackInfo::ShowAttackInfo(std::string attackName, bool isFriendly) {
    _attackInfoText->SetText(std::move(attackName));
    for (const Handle<Image>& rule : _rules) rule->SetColor(isFriendly ? _friendlyColor : _hostileColor);
    // OnOpen leaves the banner inactive, so it is switched on before its clip is started.
    Owner().SetActive(true);
    GetComponent<ClipPlayer>()->Play();
}

DESCRIBE(CombatHUD) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_waveInfo, _timeInfo, _turnInfo, _attackInfo, _buttons, _characterInfo, _raidBars)
        .REQUIRED_FIELDS(_rewindDimmer, _combatPauseMenuButton, _combatAutoplayButton, _autoplayHighlight)
        .REQUIRED_FIELDS(_autoplayButtonText, _autoplayHighlightColor, _autoplayLockedContainer, _autoplayUnlockedAt)
        .HANDLERS(OnAutoplayClicked, OnPauseClicked);
}

void CombatHUD::OnCreated() {
    PopupBase::OnCreated();
    // Bound at creation and not in OnOpen, where every further opening would add the handlers once
    // more.
    _buttons->OnSelectSkill.Add(this, &CombatHUD::OnSelectSkill);
    _buttons->OnConfirmSkill.Add(this, &CombatHUD::OnConfirmSkill);
}

void CombatHUD::OnOpen() {
    PopupBase::OnOpen();
    // They stay off until ToggleWidgets, so nothing is drawn through them while the battle's type
    // is still unknown.
    SetCamerasEnabled(false);
    for (const Handle<Label>& notice : {_waveInfo, _timeInfo, _turnInfo}) ShowNotice(*notice, {});
    _characterInfo->Hide();
    _attackInfo->Owner().SetActive(false);
    _raidBars->Owner().SetActive(false);
    _rewindDimmer->SetActive(false);
    const Handle<CombatVisualization> director = CombatVisualization::Instance();
    // A battle that was forfeited in mid-choice must not leave its skills to the next one.
    if (!director || !director->CurrentAttacker()) DisableAttackSelection();
    // Autoplay goes on while a search between waves has the HUD closed.
    _isAutoplayOn = director && director->IsAutoplayOn();
    ShowAutoplay(_isAutoplayOn);
    StartRoutine(WaitForBattle());
}

// Looks once a frame. ToggleWidgets has to wait for the type, because the autoplay lock depends on
// whether the battle is a raid.
Routine CombatHUD::WaitForBattle() {
    while (!Battle() || Battle()->CurrentBattleType == BattleType::Unknown) co_await NextFrame();
    // The flag is used up here and not in OnOpen, so a ToggleLimitedWidgets call made during the
    // wait still counts for this opening. The exchange clears it, and the opening after that shows
    // the buttons again.
    ToggleWidgets(!std::exchange(_showLimitedWidgets, false));
}

void CombatHUD::ToggleWidgets(bool shown) {
    FTUEManager& tutorial = *FTUEManager::Instance();
    _combatPauseMenuButton->SetActive(shown && tutorial.IsFTUEComplete());
    _combatAutoplayButton->SetActive(shown && tutorial.IsFTUEComplete());
    ShowAutoplayLock();
    // Comes after the general rules for the buttons, so that what the tutorial sets is not
    // overwritten by them.
    tutorial.ToggleFTUESpecificWidgets(*this);
    SetCamerasEnabled(true);
}

void CombatHUD::SetCamerasEnabled(bool enabled) {
    for (const Handle<Camera>& camera : Cameras) camera->SetEnabled(enabled);
}

/// A raid has no autoplay at any level, but the lock still tells a player below the level when it would open.
void CombatHUD::ShowAutoplayLock() {
    using namespace Model::PlayerLevelFeatures;
    constexpr Model::LevelupFeature feature = Model::LevelupFeature::BattleSpeed;
    const int32_t level = GetLevelForLevelupFeature(Game().Content(), feature);
    const bool awaitsLevel =
        level != 0 && !HasUnlockedFeature(Game().Content(), feature, Game().VelmoraModel->Player->Level);
    // If the feature opens at level 12 and the player has not unlocked it, the lock shows with
    // "12". In a raid with the feature unlocked, the lock shows without a number. A level of 0
    // means that no level is awaited.
    _autoplayLockedContainer->SetActive(awaitsLevel || IsRaid());
    ShowNotice(*_autoplayUnlockedAt, awaitsLevel ? std::to_string(level) : "");
}

void CombatHUD::OnAutoplayClicked() {
    // The button follows its own flag even without a director. The next OnOpen takes the flag from
    // the director again, or sets it to off if there is none.
    ShowAutoplay(_isAutoplayOn = !_isAutoplayOn);
    if (const Handle<CombatVisualization> director = CombatVisualization::Instance()) {
        director->ToggleAutoplay(_isAutoplayOn);
    }
}

void CombatHUD::ShowAutoplay(bool on) {
    _autoplayHighlight->SetActive(on);
    _autoplayButtonText->SetColor(on ? _autoplayHighlightColor : Color::White);
}

void CombatHUD::OnPauseClicked() {
    OpenOnTop<CombatSettingsPopup>();
}

void CombatHUD::OnSelectSkill(int32_t, Shared<ISkill> attack) {
    // Tapping the selected skill again must not count as a change, or PreviousAttack would lose
    // the skill chosen before it. Going from A to B leaves B selected, A previous and the choice
    // waiting.
    if (attack == SelectedAttack) return;
    PreviousAttack = std::exchange(SelectedAttack, std::move(attack));
    IsWaitingSelection = true;
}

void CombatHUD::OnConfirmSkill(int32_t, Shared<ISkill> attack) {
    // In a tooltip step the confirmation is dropped whole: the selection stays as it was and
    // IsWaitingSelection is not cleared.
    if (FTUEManager::Instance()->IsTooltipTutorialStep()) return;
    PreviousAttack = std::exchange(SelectedAttack, std::move(attack));
    IsWaitingSelection = false;
}

void CombatHUD::EnableAttackSelection(const Shared<Actor>& attacker, const Shared<Actor>& target,
                                      const Shared<ISkill>& currentAttack,
                                      const Combat::SkillAvailabilityChecker& isAvailable) {
    // An empty choice equals no real one, so the first UpdateAttackSelection of a turn always
    // refreshes the row, even for the same attacker, target and skill as last time.
    _visible = {};
    IsWaitingSelection = AttackSelectionActive = true;
    SelectedAttack = PreviousAttack = currentAttack;
    _buttons->ShowAvailableSkills(attacker, target, currentAttack, isAvailable);
}

void CombatHUD::UpdateAttackSelection(const Shared<Actor>& attacker, const Shared<Actor>& target,
                                      const Shared<ISkill>& currentAttack,
                                      const Combat::SkillAvailabilityChecker& isAvailable) {
    // Energy is part of the comparison, so the row is refreshed when only the attacker's energy
    // changes, say from 2 to 3. The attacker is dereferenced before the active check and must not
    // be null even while the row is hidden.
    const Choice choice{attacker, target, currentAttack, attacker->Stats()->Energy.FinalValue().ToInt32()};
    // The exchange stores the new choice and compares the old one in a single step. While the row
    // is inactive it is not reached, and _visible stays untouched.
    if (!AttackSelectionActive || std::exchange(_visible, choice) == choice) return;
    PreviousAttack = std::exchange(SelectedAttack, choice.Skill);
    _buttons->UpdateAvailableSkills(attacker, target, choice.Skill, isAvailable);
    CheckAndDisplayFTUE();
}

void CombatHUD::DisableAttackSelection() {
    // The row is hidden only on the change from active to inactive, so repeated calls are
    // harmless.
    if (std::exchange(AttackSelectionActive, false)) _buttons->HideAvailableSkills();
}

void CombatHUD::CheckAndDisplayFTUE() {
    const FTUEManager& tutorial = *FTUEManager::Instance();
    if (!tutorial.ShouldPlayFTUE() || tutorial.IsBattleEndStep()) return;
    // A step meant for the next turn is held back until the tutorial reports that a turn has
    // passed.
    if (tutorial.ShouldWaitTillNextCombatTurnForFTUEStep() && !tutorial.HasAdvancedCombatTurn()) return;
    Game().CheckAndDisplayFTUE();
}

void CombatHUD::OnPerformTurnActionStart(const Model::TurnAction& action) {
    const Shared<Model::CombatModel> battle = Battle();
    if (!battle) return;
    if (action.Type == ActionType::CombatReady) {
        // Puts the first text into the time label. From then on OnUpdate keeps it current, since
        // it refreshes only a label that has text.
        ShowTimeLeft();
        // A single wave needs no notice. The index counts from zero, so index 0 of 3 waves is
        // shown as 1 and 3.
        ShowNotice(*_waveInfo, action.WaveCount < 2 ? ""
                                                    : Texts().GetText("LOC_UI_CURRENT_WAVE{current}{amount}",
                                                                      action.WaveIndex + 1, action.WaveCount));
    }
    // With a limit of 10 and a count of 3, 7 turns are left. A limit of 0 means there is none, and
    // the notice is hidden.
    const int32_t turnsLeft = battle->MaxTurnCount - battle->TurnCount;
    ShowNotice(*_turnInfo, battle->MaxTurnCount == 0 ? "" : Texts().GetText("LOC_UI_TURNS_LEFT{amount}", turnsLeft));
}

void CombatHUD::OnPerformTurnActionEnd(const Model::TurnAction& action) {
    if (action.Type == ActionType::TurnEnd) ++FTUEManager::Instance()->CurrentCombatTurn;
}

void CombatHUD::OnUpdate() {
    // The label's own text serves as the flag that a time limit is running; an empty one costs no
    // formatting.
    if (!_timeInfo->Text().empty()) ShowTimeLeft();
}

void CombatHUD::OnLateUpdate() {
    HideWhileADialoguePlays(*GetComponentInChildren<Canvas>());
}

void CombatHUD::ShowTimeLeft() {
    const Shared<Model::CombatModel> battle = Battle();
    // Clearing the text here also stops the refreshes from OnUpdate until the next CombatReady.
    if (!battle || battle->MaxTime == 0) return ShowNotice(*_timeInfo, {});
    // Start and limit are on the pipeline's clock, not the scene's: a start of 1000, a limit of
    // 300 and a present time of 1120 leave 180.
    const int64_t left = battle->MaxTime + battle->StartTime - Game().Pipeline->Time();
    ShowNotice(*_timeInfo, Texts().GetText("LOC_UI_TIME_LEFT{amount}", UXHelpers::FormatTime(left)));
}

void CombatHUD::InitHVTTargets(const List<Shared<Combat::Unit>>& units) {
    if (IsRaid()) _raidBars->InitHVTTargets(units);
}

void CombatHUD::SetHVTHealths(const List<Shared<Combat::Unit>>& units) {
    if (IsRaid()) _raidBars->SetHVTHealths(units);
}

void CombatHUD::ShowAttackInfo(std::string skillName, bool isFriendly) {
    _attackInfo->ShowAttackInfo(std::move(skillName), isFriendly);
}

void CombatHUD::ShowCharacterInfo(const Shared<Actor>& actor) {
    _characterInfo->Show(actor);
}

}  // namespace Velmora::UX::Popup
