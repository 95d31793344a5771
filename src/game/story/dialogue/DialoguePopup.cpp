/*
 * Plays a narrative's rows one after another, with `_currentDialoguePhase` as the cursor to the
 * next row. The `Init` overloads meet in `Start`, which dresses the popup and shows the first
 * line; from then on a click goes to `Advance`, which shows a line, offers the choices or ends the
 * dialogue. A chosen answer comes back through `TurnToPage`, which replaces the rows and keeps the
 * callback and the options. `End` runs the callback and closes the popup, unless the callback has
 * started another dialogue in it.
 */
#include "game/story/dialogue/DialoguePopup.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Label.h"
#include "game/location/street/LocationController.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/shell/utilities/Rotator.h"
#include "game/shell/utilities/Signal.h"
#include "game/story/Portraits.h"
#include "game/story/dialogue/DialogueStage.h"
#include "game/story/dialogue/NarrativeChoice.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/look/SceneShaderSettings.h"
#include "model/content/NarrativeTables.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr int32_t c_narrationStyle = 1;
constexpr float c_itemDegreesPerSecond = 10;

void ShowNameTags(bool shown) {
    if (const auto street = LocationController::Instance()) street->ToggleCharacterIdentificationWidgets(shown);
}

MainCamera::LookOverride DialogueLook(const SceneCameraSettingsData& scene) {
    return {.VignetteEnabled = scene.DialogueVignetteEnabled,
            .VignetteIntensity = scene.DialogueVignetteIntensity,
            .VignetteSmoothness = scene.DialogueVignetteSmoothness,
            .DepthOfFieldEnabled = scene.DialogueDepthOfFieldEnabled,
            .DepthOfFieldFocusDistance = scene.DialogueDepthOfFieldFocusDistance,
            .DepthOfFieldAperture = scene.DialogueDepthOfFieldAperture,
            .DepthOfFieldFocalLength = scene.DialogueDepthOfFieldFocalLength};
}

void RestoreLook() {
    if (const auto camera = MainCamera::Instance()) camera->RestoreOverrideSceneCameraSettings();
}

}  // namespace

NarrativeRows FindNarrative(int32_t narrativeId) {
    return Game().Content().Table<Model::NarrativeList>().Where(
        [&](const auto& row) { return row->NarrativeId == narrativeId; });
}

Routine PlayNarrative(NarrativeRows rows, DialogueOptions options) {
    const Signal read;
    const auto isOpened = std::make_shared<bool>(false);
    co_await OpenInTurn<DialoguePopup>(
        OpenFlags::Additive, [=](DialoguePopup& popup) { popup.Init(rows, read, options); }, isOpened);
    // The signal is called from the popup's `End`, so without the check a popup that never opened
    // would leave this routine waiting for good.
    if (*isOpened) co_await read.Called();
}

void HideWhileADialoguePlays(Canvas& hud) {
    if (const bool shown = !Popups().IsOpen<DialoguePopup>(); hud.IsEnabled() != shown) hud.SetEnabled(shown);
}

DESCRIBE(DialoguePopup) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_dialogueText, _portrait, _container, _namePlate, _portraitFrame, _dialogueBars,
                         _lightsContainer, _translucentBackground, _opaqueBackground, _displayItemRoot, _stage,
                         _narrativeChoiceTemplate, _narrativeChoiceRoot, _sceneShaderSettings)
        .FIELDS(_dialogueName)
        .HANDLERS(OnClicked);
}

void DialoguePopup::Init(int32_t narrativeId, Action<> onDone, const DialogueOptions& options) {
    Init(FindNarrative(narrativeId), std::move(onDone), options);
}

void DialoguePopup::Init(int32_t narrativeId, const SceneObject& itemToDisplay, Action<> onDone,
                         const DialogueOptions& options) {
    _displayItemRoot->DestroyChildren();
    const Handle<SceneObject> item = Instantiate(itemToDisplay, _displayItemRoot.Get());
    // Centred on the root and unturned, but at the item's own scale.
    item->SetLocalPose({}, Euler({}), item->LocalScale());
    item->SetLayer(Layers::Get("Dialogue"));
    item->AddComponent<Rotator>()->RotationSpeed = {0, c_itemDegreesPerSecond, 0};
    Start(FindNarrative(narrativeId), std::move(onDone), options);
}

void DialoguePopup::Init(NarrativeRows rows, Action<> onDone, const DialogueOptions& options) {
    // A dialogue started in a popup that has just shown an item would otherwise keep that item.
    _displayItemRoot->DestroyChildren();
    Start(std::move(rows), std::move(onDone), options);
}

void DialoguePopup::Start(NarrativeRows rows, Action<> onDone, const DialogueOptions& options) {
    _narrativeDefinitions = std::move(rows);
    _dialogDoneCallback = std::move(onDone);
    _currentDialoguePhase = options.Phase;
    _verdict = options.Verdict;
    _allowContinuing = true;
    _isOver = false;
    Dress(options);
    // Rows that are empty, or a phase beyond them, end the dialogue here, before `Init` returns.
    Advance();
}

void DialoguePopup::Dress(const DialogueOptions& options) {
    _activeDialogueText = options.Text ? options.Text : _dialogueText;
    // May stay empty, as the popup's own name label is optional; `ShowLine` then puts the name
    // before the line.
    _activeDialogueName = options.Name ? options.Name : _dialogueName;
    _activeDialoguePortrait = options.Portrait ? options.Portrait : _portrait;

    _container->SetActive(!options.Text);
    _sceneShaderSettings->SetEnabled(!_verdict);
    _dialogueBars->SetActive(!_verdict);
    _lightsContainer->SetActive(!_verdict);
    _opaqueBackground->SetActive(options.DarkenBackground);
    _translucentBackground->Owner().SetActive(!options.DarkenBackground);
    _translucentBackground->SetAlpha(options.BackgroundOpacity);
    if (options.ClearCharacters) _stage->Clear();
}

void DialoguePopup::TurnToPage(int32_t narrativeId) {
    _narrativeDefinitions = FindNarrative(narrativeId);
    _currentDialoguePhase = 0;
    _narrativeChoiceRoot->DestroyChildren();
    // `OfferChoices` has locked the dialogue, and `Advance` would return at once without this.
    _allowContinuing = true;
    Advance();
}

void DialoguePopup::Advance() {
    if (!_allowContinuing) return;
    // With two rows, `Start` shows row 0 and the first click row 1; the second click finds the
    // cursor at 2 and ends.
    if (!_narrativeDefinitions.HasIndex(_currentDialoguePhase)) return End();

    const Model::Narrative& row = *_narrativeDefinitions[_currentDialoguePhase];
    // The cursor stays on the first choice, as `OfferChoices` makes its buttons from there on.
    if (row.Choice > 0) return _verdict ? End() : OfferChoices();
    ShowLine(row);
    ++_currentDialoguePhase;
}

void DialoguePopup::ShowLine(const Model::Narrative& row) {
    // Style 0 is named and upright, 1 is unnamed and italic, and 2 or more is named and italic.
    const bool isNamed = row.FontStyle != c_narrationStyle;
    const std::string name = isNamed ? Format("{0}:  ", row.DisplayedCharacterName) : "";
    const std::string line = Texts().GetText(row.NarrativeLoc);
    if (_activeDialogueName) _activeDialogueName->SetText(name);
    _activeDialogueText->SetText(_activeDialogueName ? line : name + line);
    _activeDialogueText->SetItalic(row.FontStyle >= c_narrationStyle);
    _namePlate->SetActive(isNamed);

    // A row without a character leaves the portrait and the figures as the last speaker left them.
    if (row.CharacterId.empty()) return;
    _portraitFrame->SetActive(true);
    ShowSpeakerPortrait(_activeDialoguePortrait, row.CharacterId);
    if (!_verdict && !row.HideCharacter) _stage->Present(row.CharacterId, row.Side);
}

void DialoguePopup::OfferChoices() {
    _allowContinuing = false;
    // Every row from the cursor on becomes a button, whatever its own `Choice`: with the cursor at
    // 2 of four rows, rows 2 and 3.
    for (const auto& row : _narrativeDefinitions | std::views::drop(_currentDialoguePhase)) {
        Instantiate(_narrativeChoiceTemplate, _narrativeChoiceRoot.Get())->Init(row);
    }
}

void DialoguePopup::End() {
    _allowContinuing = false;
    // Set before the callback, since `Start` clears it again if the callback begins another
    // dialogue; the test below relies on that.
    _isOver = true;
    // Emptied before the call, so that the callback runs once and a new one given to `Init`
    // meanwhile is kept.
    if (const Action<> onDone = std::exchange(_dialogDoneCallback, {})) onDone();
    // The callback may have begun the next dialogue.
    if (!_isOver) return;

    _stage->Clear();
    _displayItemRoot->DestroyChildren();
    Popups().Close(this);
}

void DialoguePopup::OnCreated() {
    PopupBase::OnCreated();
    // Covers a popup that is destroyed without having been closed, which would leave the camera's
    // override in place.
    Destroyed.Add(this, [] { RestoreLook(); });
}

void DialoguePopup::OnOpen() {
    PopupBase::OnOpen();
    ShowNameTags(false);
    if (const auto scene = Location::SceneCameraSettings::Instance()) {
        MainCamera::Instance()->ApplyOverrideSceneCameraSettings(DialogueLook(scene->CameraData));
    }
    // A narrative without rows has ended before the popup could be closed.
    if (_isOver) Popups().Close(this);
}

void DialoguePopup::OnClose() {
    PopupBase::OnClose();
    ShowNameTags(true);
    RestoreLook();
}

}  // namespace Velmora
