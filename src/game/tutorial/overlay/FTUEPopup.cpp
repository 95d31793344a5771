/*
 * Shows one step of the tutorial over the game and finds out when the player has done it. Init
 * resets the popup and starts DoInit, which waits out the intro delay, reads the step's cells and
 * branches to a card, a revealed widget, a request for a name, a dialogue or the overlay. OnUpdate
 * then unblocks input, keeps the pointers in place and polls IsFulfilled, while a dialogue reports
 * its own end. Both lead through BeginCompleting to DoComplete, which tells the manager and closes
 * the popup. Until the cells are read, _ftueControl is Undefined, which holds the polling back.
 */
#include "game/tutorial/overlay/FTUEPopup.h"

#include "core/logging/Log.h"
#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/shell/utilities/Signal.h"
#include "game/story/Portraits.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/WorldEntities.h"
#include "game/tutorial/cards/FTUEStepDetailsPopups.h"
#include "game/tutorial/overlay/FTUEPointsOfInterest.h"
#include "game/tutorial/overlay/Highlighter.h"
#include "game/tutorial/overlay/PanelPlacement.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/content/NarrativeTables.h"
#include "model/content/TutorialTables.h"

namespace Velmora {

using namespace Engine;
using enum FTUEControl;

namespace {

// In seconds, counted from when the overlay shows, so after the intro delay.
constexpr float c_delayBeforeDismissButton = 1;

FTUEManager& Tutorial() {
    return *FTUEManager::Instance();
}

float ToSeconds(int32_t milliseconds) {
    return float(milliseconds) / 1000;
}

// This and HasHighlight work by exclusion and would be true for a card as well. They are meant for
// the controls that DoInit sends to ShowOverlay.
bool HasText(FTUEControl control) {
    return control != FTUEControl_HighlightOnly && control != FTUEControl_HighlightForce;
}

bool HasHighlight(FTUEControl control) {
    return control != FTUEControl_TextOnly && control != FTUEControl_TextOnlyWithDismissButton;
}

bool HasDismissButton(FTUEControl control) {
    return control == FTUEControl_TextOnlyWithDismissButton || control == FTUEControl_TextHighlightWithDismissButton;
}

// Without a main camera this does nothing, so opening and closing do not depend on one.
void SetTutorialCamerasEnabled(bool enabled) {
    const Handle<MainCamera> rig = MainCamera::Instance();
    if (!rig) return;
    rig->FTUECamera->SetEnabled(enabled);
    rig->FTUEUIOverlayCamera->SetEnabled(enabled);
}

}  // namespace

DESCRIBE(FTUEPopup) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_backgroundScrim, _highlighted, _inputBlocker, _ftuePanel, _speaker, _portrait, _characterName)
        .REQUIRED_FIELDS(_message, _buttonConfirm, _highlightTemplate)
        .HANDLERS(OnFTUEDismissButtonClicked);
}

void FTUEPopup::Init() {
    // Must come before the new step is taken, since it clears _step and stops the routines of the
    // step before.
    Reset();
    _step = Tutorial().CurrentFTUEStep();
    StartRoutine(DoInit());
}

void FTUEPopup::OnOpen() {
    PopupBase::OnOpen();
    SetTutorialCamerasEnabled(true);
}

void FTUEPopup::OnClose() {
    Reset();
    SetTutorialCamerasEnabled(false);
    PopupBase::OnClose();
}

void FTUEPopup::Reset() {
    // The routines read _step and _highlighter, so they are stopped before either is cleared.
    StopAllRoutines();
    // The member is already empty while the cleanup runs, and a second Reset, as on closing and
    // then opening anew, finds nothing left to clean.
    if (const auto highlighter = std::exchange(_highlighter, nullptr)) highlighter->CleanupPopup();
    _step = nullptr;
    _ftueControl = FTUEControl_Undefined;
    // DelayInteractionMS counts from here. With an intro delay of 500 and an interaction delay of
    // 2000, input opens about 1.5 seconds after the step appears.
    _referenceTime = Time::UnscaledNow();
    _highlightWorldEntity = _isNamedWorldEntity = _hidesScrim = _ftueDismissButtonClicked = _isCompleting = false;

    _backgroundScrim->Owner().SetActive(false);
    _ftuePanel->Owner().SetActive(false);
    PlaceFTUEPanel(Vec2(0));
    _inputBlocker->SetActive(true);
}

Routine FTUEPopup::DoInit() {
    FTUEManager& tutorial = Tutorial();
    // IsFulfilled reads these flags. Left standing, what the player did in an earlier step would
    // complete this one.
    tutorial.FTUEMissionGiverClicked = tutorial.FTUECombatCharacterClicked = false;
    tutorial.LongTapReleaseOccurred = tutorial.FinishedTogglingFTUESpecificWidgets = false;
    tutorial.ExecuteFTUEPreRunner();
    tutorial.RefreshPopup(_step->SceneName);
    co_await Seconds(ToSeconds(_step->DelayIntroMS));

    const auto control = TryParseEnumName<FTUEControl>(_step->FTUEControl);
    const auto delivery = TryParseEnumName<TextDeliveryType>(_step->TextDeliveryType);
    // Both cells must parse whatever the control is, so even a card needs a valid delivery type.
    if (!control || !delivery) {
        co_return GiveWay(
            Format("names no way of showing it: '{0}', '{1}'", _step->FTUEControl, _step->TextDeliveryType));
    }
    // Both are set with no wait between them, so OnUpdate does not see a new control beside an old
    // delivery type.
    _ftueControl = *control;
    _textDeliveryType = *delivery;
    switch (_ftueControl) {
        case FTUEControl_PopUp: co_await ShowCard(); break;
        case FTUEControl_Enable:
        case FTUEControl_MakeVisible: RevealWidget(); break;
        case FTUEControl_ExternalTrigger: AskForName(); break;
        default: _textDeliveryType == TextDeliveryType::Narrative ? PlayDialogue() : ShowOverlay();
    }
}

Routine FTUEPopup::ShowCard() {
    Shared<Model::FTUEStepDetails> card;
    // A card that the table lacks or holds twice would fail in the card's own filling, and this would wait for good.
    try {
        card = FindStepDetails(_step->Target);
    } catch (const std::exception& error) {
        co_return GiveWay(Format("cannot show its card '{0}': {1}", _step->Target, error.what()));
    }
    const Signal shown;
    // The target is copied, because the card may be made after this call has returned, and the
    // lambda should not depend on _step by then.
    const auto show = [shown, target = std::string(_step->Target)](auto& popup) {
        popup.Show(target);
        shown();
    };
    // The row found above only chooses the kind of card; the card looks it up again by the target.
    card->IsSingleStep ? OpenOnTop<FTUESingleStepPopup>(show) : OpenOnTop<FTUEMultiStepPopup>(show);
    // Closing any sooner would bring the step's screen to the top, and start the step again.
    co_await shown.Called();
    // Closes without completing the step, which is left to the card's confirm button.
    Popups().Close(this);
}

/// The tables are served, and a step may name what this client cannot show. Waiting for it would hold the tutorial for
/// good, so the step gives way to the next.
void FTUEPopup::GiveWay(const std::string& problem) {
    // Logged first, while _step is still set: closing leads to Reset, which clears it.
    LogManager::GetLogger<FTUEPopup>().Error("The tutorial step {0} {1}", _step->Id, problem);
    Tutorial().CompleteCurrentStep();
    Popups().Close(this);
}

void FTUEPopup::AskForName() {
    // In another context nothing is asked. As IsFulfilled is false for this control, completion
    // must then come from elsewhere.
    if (_step->Context != FTUEVocabulary::ContextPlayerName) return;
    // The callback captures nothing and closes the popup by its type, so it does not rely on this
    // object when the answer comes.
    Game().BeginCheckPlayerName([] {
        Popups().Close<FTUEPopup>();
        // Opened anew, it shows all of its buttons.
        Popups().Close<StreetHUD>();
        OpenOnTop<StreetHUD>();
    });
}

// Needs nothing from the player: the step is fulfilled once the manager has
// FinishedTogglingFTUESpecificWidgets set. The map is changed before the refresh, so that the
// refresh can take it into account.
void FTUEPopup::RevealWidget() {
    if (_ftueControl == FTUEControl_Enable) {
        Tutorial().SetValueInSceneNameToEnabledWidgetsMap(_step->SceneName, _step->Target);
    } else {
        Tutorial().SetValueInSceneNameToVisibleWidgetsMap(_step->SceneName, _step->Target);
    }
    Tutorial().DoRefreshPopup(_step->SceneName);
}

void FTUEPopup::PlayDialogue() {
    // The step is captured by value, because _step may have been cleared or replaced by the time
    // the dialogue is made.
    OpenOnTop<DialoguePopup>(Bind(this, [this, step = _step](DialoguePopup& dialogue) {
        dialogue.Init(step->NarrativeID, Bind(this, &FTUEPopup::BeginCompleting),
                      {.BackgroundOpacity = step->ScrimOpacity});
    }));
}

void FTUEPopup::ShowOverlay() {
    // Goes first, because it may set _hidesScrim and may weaken _ftueControl, and the lines below
    // read both.
    if (HasHighlight(_ftueControl)) HighlightRelevantWidgets();

    _backgroundScrim->SetAlpha(_step->ScrimOpacity);
    _backgroundScrim->Owner().SetActive(!_hidesScrim && _ftueControl != FTUEControl_HighlightOnly);

    if (!HasText(_ftueControl)) return;
    PopulateFields();
    // Comes after the fields are filled, since the panel's size depends on its text.
    DoPositionFTUEPanel();
    if (HasDismissButton(_ftueControl)) StartRoutine(ToggleDismissableButton());
}

void FTUEPopup::HighlightRelevantWidgets() {
    _highlighter = New<Highlighter>(_highlighted, _highlightTemplate);
    if (const Optional<WorldEntity> entity = FindWorldEntity(_step->Target)) {
        _highlightWorldEntity = true;
        _isNamedWorldEntity = entity->IsNamed;
        // "WorldEntity_MostVulnerableEnemy" hides the scrim; a name that is not known, as in
        // "WorldEntity_Foo", keeps it.
        _hidesScrim = !entity->KeepsScrim;
        // Leaves before the check for something to press, because a press on an entity is reported
        // by the manager's flags and not by the highlighter.
        return _highlighter->LiftEntity(*entity, Cameras.front()->Depth, IsForced());
    }

    _highlighter->LiftWidgets(*_step);
    if (IsForced() && !_highlighter->IsListening()) {
        // The player could never get past it.
        LogManager::GetLogger<FTUEPopup>().Error("The tutorial step {0} finds nothing to press", _step->Id);
        // The step keeps its text or its lack of one, and a press anywhere now completes it:
        // FTUEControl_TextHighlightForce becomes FTUEControl_TextHighlight.
        _ftueControl = HasText(_ftueControl) ? FTUEControl_TextHighlight : FTUEControl_HighlightOnly;
    }
}

void FTUEPopup::PopulateFields() {
    const NarrativeRows lines = FindNarrative(_step->NarrativeID);
    // Only the first line of the narrative is shown. Without rows the message is empty, but the
    // panel still appears.
    _message->SetText(lines.empty() ? "" : Texts().GetText(lines.front()->NarrativeLoc));

    const bool hasSpeaker = !_step->CharacterId.empty();
    _speaker->SetActive(hasSpeaker);
    _characterName->Owner().SetActive(hasSpeaker);
    if (hasSpeaker) {
        ShowSpeakerPortrait(_portrait, _step->CharacterId);
        _characterName->SetText(Texts().GetCharacterName(_step->CharacterId));
    }

    // The parent is on only for steps that have the button; the button itself waits for
    // ToggleDismissableButton.
    _buttonConfirm->Parent()->SetActive(HasDismissButton(_ftueControl));
    _buttonConfirm->SetActive(false);
    _ftuePanel->Owner().SetActive(true);
}

// Gathers, in the frame's space, the lifted widgets that are showing, the marks inside them and
// the marks on the step's own screen.
std::vector<Rect> FTUEPopup::KeepClear(const Widget& frame) const {
    std::vector<Rect> rects;
    const auto addMarksUnder = [&](const SceneObject& object) {
        for (const Handle<FTUEKeepClear>& clear : object.GetComponentsInChildren<FTUEKeepClear>()) {
            // Of a label only its lines, which often fill little of a box laid out for longer texts.
            const Widget& widget = *clear->GetComponent<Widget>();
            const Handle<Label> label = clear->GetComponent<Label>();
            rects.push_back(label ? RectWithin(frame, widget.ScreenRectOf(label->TextRect()))
                                  : RectWithin(frame, widget));
        }
    };
    if (_highlighter) {
        for (const Handle<Widget>& lifted : _highlighter->Lifted()) {
            // Widgets can go or be switched off during a step, and this runs again on each update
            // while there is a highlighter.
            if (!lifted || !lifted->Owner().IsActiveInHierarchy()) continue;
            rects.push_back(RectWithin(frame, *lifted));
            addMarksUnder(lifted->Owner());
        }
    }
    // Found by name among the popups' children; without such a child, only the lifted widgets
    // count.
    if (const Handle<SceneObject> below = Popups().Owner().FindChild(_step->SceneName)) addMarksUnder(*below);
    return rects;
}

FTUEPanelSizes FTUEPopup::PanelSizes() const {
    // The text may have just changed, so the layout is brought up to date before its size is read.
    _ftuePanel->LayOutNow();
    const Handle<CanvasScaler> scaler = _ftuePanel->GetComponentInParent<CanvasScaler>();
    // The panel is its own background and content.
    return {.DesignResolution = scaler ? scaler->ReferenceResolution : FTUEPanelSizes().DesignResolution,
            .Parent = _ftuePanel->Parent()->Size(),
            .Background = _ftuePanel->Size(),
            .Content = _ftuePanel->Size()};
}

// Both anchors sit at the parent's middle, so the position is an offset from there, and the zero
// that Reset passes centres the panel.
void FTUEPopup::PlaceFTUEPanel(Vec2 middle) {
    _ftuePanel->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    _ftuePanel->SetAnchoredPosition(middle);
}

void FTUEPopup::DoPositionFTUEPanel() {
    // For an entity, the panel goes to the edges only if the step has an anchor and the name is
    // known; otherwise it stays centred. For the rest, points of interest or a missing anchor put
    // it beside the lifted widget, and an anchor alone puts it at the edges.
    const bool hasAnchor = !_step->AnchorHorizontal.empty() || !_step->AnchorVertical.empty();
    if (_highlightWorldEntity) {
        if (hasAnchor && _isNamedWorldEntity) PlaceFTUEPanel(PlaceFTUEPanelAtEdges(*_step, PanelSizes()));
    } else if ((_highlighter && _highlighter->HasPointsOfInterest()) || !hasAnchor) {
        StartRoutine(PositionFTUEPanel());
    } else {
        PlaceFTUEPanel(PlaceFTUEPanelAtEdges(*_step, PanelSizes()));
    }
}

/// Beside what is lifted, once it is.
Routine FTUEPopup::PositionFTUEPanel() {
    // As long as nothing is lifted, the panel stays in the middle where Reset put it, and Reset
    // also ends this wait.
    co_await Until([this] { return _highlighted->ChildCount() > 0; });
    const Handle<Widget> reference = _highlighter ? _highlighter->Reference() : nullptr;
    if (!reference) co_return;
    const Widget& parent = *_ftuePanel->Parent();
    const Rect within = RectWithin(parent, *reference);
    // In the parent's space, from its middle.
    const Rect fromMiddle =
        Rect::FromCorners(within.Min() - parent.LocalRect().Center(), within.Max() - parent.LocalRect().Center());
    // Where no place is found, the panel stays as it is.
    if (const Optional<Vec2> middle = PlaceFTUEPanelBeside(*_step, PanelSizes(), fromMiddle)) PlaceFTUEPanel(*middle);
}

// Needs a highlighter, which OnUpdate checks. It is repeated on each update because the widgets
// and the panel can move.
void FTUEPopup::KeepPointersClear() {
    const Widget& container = *_highlighted->GetComponent<Widget>();
    std::vector<Rect> rects = KeepClear(container);
    // The step's own text counts too, so that no arrow covers it.
    if (_ftuePanel->Owner().IsActiveSelf()) rects.push_back(RectWithin(container, *_ftuePanel));
    _highlighter->KeepPointersClearOf(rects);
}

Routine FTUEPopup::ToggleDismissableButton() {
    co_await Seconds(c_delayBeforeDismissButton);
    _buttonConfirm->SetActive(true);
}

void FTUEPopup::OnFTUEDismissButtonClicked() {
    // Only noted here; OnUpdate acts on it, so the interaction delay holds for the button as well.
    _ftueDismissButtonClicked = true;
}

void FTUEPopup::OnUpdate() {
    // A card is completed by its own button, and a step that is already completing must not be
    // polled again.
    if (!_step || _ftueControl == FTUEControl_PopUp || _isCompleting) return;
    // Counted from the opening, so the intro delay counts towards it. Once it is gone, a press reaches the lifted
    // widget as well as completing the step; the scrim keeps it from what lies under the overlay.
    if (_inputBlocker->IsActiveSelf() && Time::UnscaledNow() - _referenceTime >= ToSeconds(_step->DelayInteractionMS))
        _inputBlocker->SetActive(false);
    // Checked after the blocker, so that the interaction delay can also run out during the intro
    // delay.
    if (_ftueControl == FTUEControl_Undefined) return;
    // Goes before KeepPointersClear, which measures the lifted widgets where they then stand.
    if (_highlighter) _highlighter->FollowTheScreen();
    if (_highlighter) KeepPointersClear();
    // A press made while input is blocked is not polled and is lost, whereas flags such as
    // _ftueDismissButtonClicked stay set and count once the blocker is gone.
    if (IsInteractionAllowed() && IsFulfilled()) BeginCompleting();
}

bool FTUEPopup::IsInteractionAllowed() const {
    return _ftueControl != FTUEControl_Undefined && !_isCompleting && !_inputBlocker->IsActiveSelf();
}

bool FTUEPopup::IsForced() const {
    return _ftueControl == FTUEControl_HighlightForce || _ftueControl == FTUEControl_TextHighlightForce ||
           _ftueControl == FTUEControl_TextHighlightForceHold;
}

bool FTUEPopup::IsFulfilled() const {
    // A dialogue calls BeginCompleting when it ends; without this line, a press meant for the
    // dialogue could complete the step.
    if (_textDeliveryType == TextDeliveryType::Narrative) return false;
    const FTUEManager& tutorial = Tutorial();
    switch (_ftueControl) {
        case FTUEControl_TextOnly:
        case FTUEControl_HighlightOnly:
        case FTUEControl_TextHighlight: return Input::PrimaryPressed();
        case FTUEControl_TextOnlyWithDismissButton:
        case FTUEControl_TextHighlightWithDismissButton: return _ftueDismissButtonClicked;
        case FTUEControl_HighlightForce:
        case FTUEControl_TextHighlightForce:
            // The highlighter exists here: DoInit goes on to ShowOverlay, which makes it, without
            // a wait after setting a forced control.
            return _highlightWorldEntity ? tutorial.FTUEMissionGiverClicked || tutorial.FTUECombatCharacterClicked
                                         : _highlighter->WasUsed();
        case FTUEControl_TextHighlightForceHold: return tutorial.LongTapReleaseOccurred;
        case FTUEControl_Enable:
        case FTUEControl_MakeVisible: return tutorial.FinishedTogglingFTUESpecificWidgets;
        default: return false;
    }
}

void FTUEPopup::BeginCompleting() {
    // The exchange lets only the first call through until Reset clears the flag. A dialogue that
    // ends after a Reset finds no step and does nothing.
    if (_step && !std::exchange(_isCompleting, true)) StartRoutine(DoComplete());
}

Routine FTUEPopup::DoComplete() {
    if (_step->DelayOutroMS > 0) co_await Seconds(ToSeconds(_step->DelayOutroMS));
    // The press that ended the step may be meant for what the step lifts, which acts on its release: closing first
    // would hand the release to whatever comes next, however long the player holds it.
    if (Input::PrimaryHeld()) {
        co_await While(&Input::PrimaryHeld);
        // One frame more, so that the lifted widget has acted on the release before the popup
        // closes.
        co_await NextFrame();
    }
    // Completed first, because closing could bring the step's screen to the top and start the step
    // again. Closing also leads to Reset, which stops this routine, so nothing should follow it.
    Tutorial().CompleteCurrentStep();
    Popups().Close(this);
}

}  // namespace Velmora
