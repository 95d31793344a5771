/*
 * Opens the tutorial's overlay when something happens that the current step waits for. The popup
 * events and the in-game check compare the step's Context, and mostly its SceneName too, with what
 * has just happened. They all end in OpenFTUEPopup, whose routine looks again at the end of the
 * frame before it opens anything. The player's name is handled apart, through a popup of its own,
 * either within its tutorial step or outside the tutorial.
 */
#include "game/shell/flow/TutorialTriggers.h"

#include "core/text/Strings.h"
#include "game/shell/GameManager.h"
#include "game/shell/utilities/Signal.h"
#include "game/story/opening/PlayerNameSelectionPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/overlay/FTUEPopup.h"
#include "game/ux/Popups.h"
#include "model/content/TutorialTables.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEModel.h"

namespace Velmora {

using Engine::Routine;

namespace {

Shared<Model::FTUE> CurrentStep() {
    return FTUEManager::Instance()->CurrentFTUEStep();
}

/// The current step, if it belongs to that popup. The tutorial's own popups have none.
Shared<Model::FTUE> StepOf(const TutorialTriggers::Popup& popup) {
    const auto step = CurrentStep();
    if (!step || !popup) return nullptr;
    const std::string& name = popup->Owner().Name();
    // The test for an empty name keeps an unnamed popup from matching a step that has no scene.
    return !name.empty() && step->SceneName == name && !Strings::Contains(name, "FTUE") ? step : nullptr;
}

/// Several triggers may fall into one frame, and the step may be done by its end.
Routine OpenOverlayAfterFrame(Shared<Model::FTUE> step) {
    co_await Engine::EndOfFrame();
    const auto overlay = Popups().GetFromCache<FTUEPopup>();
    // A cached overlay counts as busy only with this very step, so one that holds the previous
    // step does not block the new one. With none cached, an open overlay is taken to be under way.
    const bool isUnderWay = overlay ? overlay->Step() == step : Popups().IsOpen<FTUEPopup>();
    if (step && step == CurrentStep() && !isUnderWay) OpenOnTop<FTUEPopup>([](FTUEPopup& popup) { popup.Init(); });
}

void AskForName(Action<> onNamed) {
    OpenOnTop<PlayerNameSelectionPopup>([onNamed](PlayerNameSelectionPopup& popup) { popup.Init(onNamed); });
}

}  // namespace

TutorialTriggers::TutorialTriggers(GameManager& game) : _game(game) {
    Popups().PopupOpened.Add(this, &TutorialTriggers::OnPopupOpened);
    Popups().FocusChanged.Add(this, &TutorialTriggers::OnFocusChanged);
    game.PopupUIReady.Add(this, &TutorialTriggers::OnPopupUIReady);
}

Routine TutorialTriggers::AnnounceUIReady(Popup popup) {
    co_await Engine::EndOfFrame();
    // The popup may have gone by the end of the frame, and then nothing is announced.
    if (popup) _game.PopupUIReady.Raise(popup);
}

void TutorialTriggers::OnPopupOpened(const Popup& popup) {
    if (const auto step = StepOf(popup); step && step->Context == "PopupOpened") OpenFTUEPopup();
}

void TutorialTriggers::OnFocusChanged(const Popup& popup) {
    const auto step = StepOf(popup);
    if (!step) return;
    // A step with an external trigger opens whenever its popup gains focus, whatever its Context.
    if (step->Context == "PopupBroughtToTop" || Strings::Contains(step->FTUEControl, "ExternalTrigger"))
        OpenFTUEPopup();
}

void TutorialTriggers::OnPopupUIReady(const Popup& popup) {
    if (const auto step = StepOf(popup); step && step->Context == "PopupUIReady") OpenFTUEPopup();
}

void TutorialTriggers::CheckAndDisplayFTUE() {
    if (const auto step = CurrentStep(); step && step->Context == "InGameEventTrigger") return OpenFTUEPopup();

    // Unlike the in-game event above, the battle steps open only while their own popup is the
    // topmost.
    const auto step = StepOf(Popups().FindTopmostPopup());
    if (step && (step->Context == "BattleStart" || step->Context == "BattleEnd")) OpenFTUEPopup();
}

void TutorialTriggers::OpenFTUEPopup() {
    FTUEManager& tutorial = *FTUEManager::Instance();
    if (!tutorial.ShouldPlayFTUE()) return;
    tutorial.CombatTurnOnLastFTUEStep = tutorial.CurrentCombatTurn;
    // The step is fixed now, so that the routine can tell at the end of the frame whether the
    // tutorial has moved on.
    _game.StartRoutine(OpenOverlayAfterFrame(CurrentStep()));
}

Routine TutorialTriggers::CheckPlayerName(Action<> callback) {
    const bool hasName = _game.VelmoraModel->Player->IsNameSetted;
    if (!FTUEManager::Instance()->ShouldPlayFTUE() || FTUEManager::Instance()->IsFTUEComplete()) {
        if (!hasName) {
            // Outside the tutorial a player without a name is only asked for one: the routine ends
            // here and `callback` is not called.
            AskForName([] {});
            co_return;
        }
    } else if (const auto step = CurrentStep(); step && step->Context == "TriggerPlayerNamePopup") {
        co_await CompleteNameStep();
    }
    // During the tutorial, steps other than the name step come here at once, whether or not the
    // player has a name.
    if (callback) callback();
}

Routine TutorialTriggers::CompleteNameStep() {
    const Model::VelmoraModel& root = *_game.VelmoraModel;
    if (!root.Player->IsNameSetted) {
        // The popup completes the step itself.
        const Signal named;
        AskForName(named);
        co_await named.Called();
        co_return;
    }
    // With a name already set no popup will complete the step, so it is completed here, once the
    // tutorial's model has loaded.
    co_await _game.WhenLoaded(root.FTUEModelDynamic);
    FTUEManager::Instance()->CompleteCurrentStep();
}

}  // namespace Velmora
