/*
 * Plays a radio call as a growing list of dialogue lines. Init resets the panel and looks up the
 * narrative, ShowFirstLineOfCall adds the line at the current index and starts the timer for the
 * tap hint, and each click moves to the next line or ends the call. Every end goes through
 * TriggerCallOver, which switches the radio off and releases the callback. Init does not show a
 * line itself; that takes a separate call.
 */
#include "game/story/radio/CaseFileSelectionPopupCassunCalling.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/shell/GameManager.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/story/radio/CassunCallingLine.h"
#include "game/story/radio/RadiocallHelper.h"
#include "game/ux/Localization.h"
#include "model/content/NarrativeTables.h"
#include "model/content/StoryTables.h"
#include "model/missions/cases/CaseProgressionModel.h"

namespace Velmora {

using namespace Engine;

namespace {

// A completed case uses the ending of its current mission definition, any other call the brief of
// the first wave. Without a definition or waves the result is 0.
int32_t NarrativeOf(const Model::CaseProgressionModel& currentCase, CassunCallType callType) {
    if (callType == CassunCallType::CaseCompleted) {
        const auto route = currentCase.GetCurrentMissionDefinition(Game().Content());
        return route ? route->EndingNarrativeID : 0;
    }
    const auto waves = currentCase.GetCurrentMission(Game().Content());
    return waves.empty() ? 0 : waves.front()->NarrativeBriefID;
}

}  // namespace

DESCRIBE(CaseFileSelectionPopupCassunCalling) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_dialogueScrollRect, _dialogueContainer, _dialogueLinePrefab, _tapToContinueContainer,
                         _continueButton, _radiocall)
        .FIELDS(_timeBeforeShowingTapToContinueInSeconds)
        .HANDLERS(OnClick);
}

void CaseFileSelectionPopupCassunCalling::Init(const Model::CaseProgressionModel& currentCase, CassunCallType callType,
                                               Action<> onCallOverCallback) {
    _radiocall->SetOn(true);
    _onCallOverCallback = std::move(onCallOverCallback);
    Clear();
    _narrativeIndex = 0;
    _isOver = false;
    _tapToContinueContainer->SetActive(false);
    _continueButton->SetInteractable(true);

    _narrativeDefinitions = FindNarrative(NarrativeOf(currentCase, callType));
    // A call without rows ends here, so the callback may run before Init returns. This has to stay
    // last, after the state has been reset and the callback stored.
    if (_narrativeDefinitions.empty()) TriggerCallOver();
}

// Serves the later lines as well: OnClick calls it after raising the index.
void CaseFileSelectionPopupCassunCalling::ShowFirstLineOfCall() {
    UpdateVisuals();
    _hint = StartRoutine(ShowTapToContinueIfNeeded());
}

void CaseFileSelectionPopupCassunCalling::OnClick() {
    if (_isOver) return;
    _tapToContinueContainer->SetActive(false);
    // The next line overwrites the handle, and an earlier timer that still ran could then no
    // longer be stopped and would show the hint too soon.
    _hint.Stop();
    for (const auto& line : _dialogueLines) {
        // The same click that cuts an animation short also moves the call on.
        if (line) line->SkipAnimation();
    }
    if (!HasMoreNarrative()) return TriggerCallOver();

    ++_narrativeIndex;
    ShowFirstLineOfCall();
}

void CaseFileSelectionPopupCassunCalling::Clear() {
    _hint.Stop();
    for (const auto& line : _dialogueLines) {
        if (line) line->Owner().Destroy();
    }
    _dialogueLines.clear();
}

void CaseFileSelectionPopupCassunCalling::UpdateVisuals() {
    // An index outside the rows adds nothing, which also covers an empty narrative.
    if (!_narrativeDefinitions.HasIndex(_narrativeIndex)) return;
    for (const auto& line : _dialogueLines) {
        // Marks the earlier lines before the new one joins the list, so that the new one is not
        // marked with them.
        if (line) line->SetAsOldLine();
    }
    const Model::Narrative& row = *_narrativeDefinitions[_narrativeIndex];
    const Handle<CassunCallingLine> line = Instantiate(_dialogueLinePrefab, _dialogueContainer.Get());
    line->UpdateVisuals(Texts().GetText(row.NarrativeLoc) + "\n\n", row.DisplayedCharacterName == "Temlow");
    _dialogueLines.Add(line);
    _dialogueScrollRect->SetVerticalPosition(0);
}

void CaseFileSelectionPopupCassunCalling::TriggerCallOver() {
    _isOver = true;
    _continueButton->SetInteractable(false);
    _hint.Stop();
    _radiocall->SetOn(false);
    // The field is emptied before the call, so the callback can start another call through Init
    // without its new callback being lost.
    if (const Action<> onCallOver = std::exchange(_onCallOverCallback, {})) onCallOver();
}

Routine CaseFileSelectionPopupCassunCalling::ShowTapToContinueIfNeeded() {
    co_await Seconds(_timeBeforeShowingTapToContinueInSeconds);
    _tapToContinueContainer->SetActive(true);
}

}  // namespace Velmora
