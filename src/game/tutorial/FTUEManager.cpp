/*
 * Tracks the current tutorial step and answers what the screens may show or accept while it lasts.
 * The tutorial is complete when it is not to be played, or when no battles and no step remain;
 * both setters check for that moment and report it. CompleteCurrentStep runs the command, then the
 * callback and post-runner, then moves to the next step. Runner strings force a combat skill or
 * switch the camera's scrim, and two maps of widget names let popups reveal again what the
 * tutorial has unlocked.
 */
#include "game/tutorial/FTUEManager.h"

#include "client/ui/popups/PopupBase.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/shell/services/SDKManager.h"
#include "game/tutorial/FTUEScrimPostProcess.h"
#include "game/tutorial/WorldEntities.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/content/TutorialTables.h"
#include "model/tutorial/FTUEModel.h"
#include "model/tutorial/TutorialCommands.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {
namespace {

using namespace Engine;
using namespace FTUEVocabulary;

void Remember(Optional<FTUEManager::Widgets>& widgets, const std::string& sceneName, const std::string& widgetName) {
    if (!widgets) widgets.emplace();
    List<std::string>& names = widgets->GetOrAdd(sceneName);
    // A name is kept once, however often a step asks for it.
    if (!names.Contains(widgetName)) names.Add(widgetName);
}

/// Returns the widgets that it found.
List<Handle<SceneObject>> Reveal(const Optional<FTUEManager::Widgets>& widgets, const SceneObject& screen) {
    List<Handle<SceneObject>> revealed;
    if (!widgets) return revealed;
    for (const std::string& name : widgets->ValueOr(screen.Name())) {
        const Handle<SceneObject> widget = screen.FindDescendant(name);
        // A widget that the screen does not have at the moment is passed over but stays in the
        // map, so a later call can still find it.
        if (!widget) continue;
        // An inactive parent would keep the widget hidden even when it is active itself.
        if (Strings::Contains(widget->Parent()->Name(), GridRearrangeInhibitor)) widget->Parent()->SetActive(true);
        widget->SetActive(true);
        revealed.Add(widget);
    }
    return revealed;
}

bool SwitchesScrim(const std::string& runner) {
    return Strings::Contains(runner, EnablePostProcessScrim) || Strings::Contains(runner, DisablePostProcessScrim);
}

}  // namespace

DESCRIBE(FTUEManager) {
    type.Base<SingletonBehaviour>();
}

void FTUEManager::SetCurrentFTUEStep(Shared<Model::FTUE> step) {
    // Read before the change, so that the report goes out just on the step from incomplete to
    // complete. Clearing the last step with one battle left reports nothing; setting the battles
    // to 0 afterwards does.
    const bool wasComplete = IsFTUEComplete();
    _currentStep = std::move(step);
    ReportIfJustCompleted(wasComplete);
}

void FTUEManager::SetRemainingFTUEBattles(int count) {
    const bool wasComplete = IsFTUEComplete();
    _remainingFTUEBattlesCount = count;
    ReportIfJustCompleted(wasComplete);
}

void FTUEManager::ForgetProgress() {
    // The fields are written directly, as the setters could take the emptied state for a completed
    // tutorial and report it. Whether the tutorial should be played is left as it was.
    _currentStep = nullptr;
    _stepDoneCallback = nullptr;
    _remainingFTUEBattlesCount = 0;
    _enabledWidgets.reset();
    _visibleWidgets.reset();
    // The camera outlives the session, and the step that would have lifted the scrim is gone.
    SetScrimEnabled(false);
}

void FTUEManager::ReportIfJustCompleted(bool wasComplete) {
    if (!wasComplete && IsFTUEComplete()) SDKManager::Instance()->TutorialCompleted();
}

// Not a plain question: with the debug menu on and "Skip" stored, it also turns the tutorial off,
// until SetShouldPlayFTUE turns it on again. This happens before the answer is given, so the first
// call already returns true and the skip is not reported as a completion.
bool FTUEManager::IsFTUEComplete() {
    if (_shouldPlayFTUE && Kestrix::Sdk::BuildConfiguration::Active()->ShowDebugMenu &&
        Preferences::GetString("FTUEChoice") == "Skip") {
        _shouldPlayFTUE = false;
    }
    return !_shouldPlayFTUE || (!HasRemainingFTUEBattles() && !_currentStep);
}

void FTUEManager::CompleteCurrentStep() {
    // The step may have gone while it was being shown.
    if (!_currentStep) return;
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    // The order matters: the command needs this step's Id, and OnFTUEStepDone its post-runner, so
    // the step is replaced last.
    Game().Execute<Model::MarkFTUEStepCompleteCommand>(root.FTUEModelDynamic, root.Combat, _currentStep->Id);
    OnFTUEStepDone();
    SetCurrentFTUEStep(root.FTUEModelDynamic->GetNextFTUEStep());
}

void FTUEManager::OnFTUEStepDone() {
    // Taken out before it is called, so it cannot run a second time if it leads back here. The
    // line below also drops any callback set during the call.
    if (const Action<> callback = std::exchange(_stepDoneCallback, nullptr)) callback();
    _stepDoneCallback = nullptr;

    // A post-runner that forces a skill is run by the step's command.
    if (_currentStep && SwitchesScrim(_currentStep->PostRunner)) ParseRunnerData(_currentStep->PostRunner);
}

void FTUEManager::ExecuteFTUEPreRunner() {
    if (_currentStep) ParseRunnerData(_currentStep->PreRunner);
}

void FTUEManager::ParseRunnerData(const std::string& runner) {
    // A forced skill goes before the scrim, and a runner that names neither does nothing.
    if (Strings::Contains(runner, ApplySkill)) {
        ForceSkillInCombat(runner);
    } else if (SwitchesScrim(runner)) {
        SetScrimEnabled(Strings::Contains(runner, EnablePostProcessScrim));
    }
}

/// The runner reads "ApplySkill_<target>_<skill>".
void FTUEManager::ForceSkillInCombat(const std::string& runner) {
    const List<std::string> parts = Strings::Split(runner, '_');
    // "ApplySkill_3_12" gives three parts, target 3 and skill 12. With any other number of parts
    // the runner is ignored, whereas a missing combat throws.
    if (parts.Count() != 3) return;
    const Shared<Model::CombatModel> combat = Game().VelmoraModel->Combat;
    if (!combat) {
        throw Exception("Trying to force AI to use a skill in combat using a pre-runner when the Combat Model is null");
    }
    Game().Execute<Model::OverrideAICombatCommand>(combat, Strings::ParseInt(parts[1]), Strings::ParseInt(parts[2]));
}

void FTUEManager::SetScrimEnabled(bool enabled) {
    // Set even without a camera, so that GetPostProcessScrimTransform answers for the current
    // step. Switching the scrim off clears it.
    _postProcessScrimTransform = enabled ? FindScrimTarget() : nullptr;
    const Handle<MainCamera> rig = MainCamera::Instance();
    const auto scrim = rig ? rig->Camera->GetComponent<FTUEScrimPostProcess>() : nullptr;
    if (!scrim) return;
    if (enabled) {
        // The effect gets its place before it is enabled, so that it does not begin at an old one.
        scrim->SetTarget(_postProcessScrimTransform);
        scrim->SetShaderData();
    }
    scrim->SetEnabled(enabled);
}

Handle<SceneObject> FTUEManager::FindScrimTarget() const {
    // No target comes back without a step, or when the step's target names no world entity.
    if (!_currentStep) return nullptr;
    const Optional<WorldEntity> entity = FindWorldEntity(_currentStep->Target);
    return entity ? entity->Figure : nullptr;
}

bool FTUEManager::HasContext(std::string_view context) const {
    return _currentStep && _currentStep->Context == context;
}

bool FTUEManager::HasSpecialCondition(std::string_view condition) const {
    return _currentStep && _currentStep->SpecialCondition == condition;
}

bool FTUEManager::ShouldShowOpeningSequence() const {
    return HasContext(ContextShowOpeningSequence);
}

bool FTUEManager::IsBattleStartStep() const {
    return HasContext(ContextBattleStart);
}

bool FTUEManager::IsBattleEndStep() const {
    return HasContext(ContextBattleEnd);
}

bool FTUEManager::IsTooltipTutorialStep() const {
    return _shouldPlayFTUE && HasSpecialCondition(Tooltip);
}

bool FTUEManager::ShouldWaitTillNextCombatTurnForFTUEStep() const {
    return HasSpecialCondition(OnNextCombatTurn);
}

bool FTUEManager::ShouldCheckForFTUEOnUpdateCaseStatus() const {
    return HasSpecialCondition(UpdateCase);
}

bool FTUEManager::ShouldAllowClickOnFTUEMissionGiver() const {
    // Permissive by default: a click is refused just when the tutorial is played and a current
    // step lacks the condition.
    return !_shouldPlayFTUE || !_currentStep || HasSpecialCondition(AllowClickOnCharacter);
}

bool FTUEManager::HoldsScreen(std::string_view sceneName) {
    // The step is tested apart from completion, since battles may remain while no step is current.
    // A step without a target or screen name holds nothing.
    return !IsFTUEComplete() && _currentStep && !_currentStep->Target.empty() && !_currentStep->SceneName.empty() &&
           _currentStep->SceneName == sceneName;
}

bool FTUEManager::GetIsClickAllowed(std::string_view popup, std::string_view buttonInfo) {
    // HoldsScreen being true guarantees a current step, which makes the access on the right valid.
    // If the step points at one button of a popup, that button passes and others there do not; on
    // other screens every button passes.
    return !HoldsScreen(popup) || _currentStep->Target == buttonInfo;
}

void FTUEManager::SetValueInSceneNameToEnabledWidgetsMap(const std::string& sceneName, const std::string& widgetName) {
    Remember(_enabledWidgets, sceneName, widgetName);
}

void FTUEManager::SetValueInSceneNameToVisibleWidgetsMap(const std::string& sceneName, const std::string& widgetName) {
    Remember(_visibleWidgets, sceneName, widgetName);
}

void FTUEManager::ToggleFTUESpecificWidgets(PopupBase& popup) {
    if (IsFTUEComplete()) return;
    // Widgets in the visible map are just activated; those in the enabled map also get their image
    // switched on. Once the tutorial is complete, neither map is applied.
    Reveal(_visibleWidgets, popup.Owner());
    for (const Handle<SceneObject>& widget : Reveal(_enabledWidgets, popup.Owner())) {
        if (const auto image = widget->GetComponent<Image>()) image->SetEnabled(true);
    }
}

void FTUEManager::RefreshPopup(std::string_view sceneName) {
    const auto toggle = Bind(this, [this](PopupBase& hud) { ToggleFTUESpecificWidgets(hud); });
    // A name that is neither of the two HUDs is ignored.
    if (sceneName == StreetHUDPopupName) Popups().Get<StreetHUD>(toggle);
    if (sceneName == CombatHUDPopupName) Popups().Get<UX::Popup::CombatHUD>(toggle);
}

void FTUEManager::DoRefreshPopup(std::string_view sceneName) {
    RefreshPopup(sceneName);
    // Set for any name, matching or not, so that whoever waits for the flag is let go.
    FinishedTogglingFTUESpecificWidgets = true;
}

}  // namespace Velmora
