#include "game/story/radio/CaseFileSelectionPopupCassunCalling.h"

#include "core/types/Describe.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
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
        .REQUIRED_FIELDS(_motion, _dialogueScrollRect, _dialogueContainer, _dialogueLinePrefab, _tapToContinueContainer,
                         _radiocall)
        .FIELDS(_timeBeforeShowingTapToContinueInSeconds)
        .HANDLERS(OnClick);
}

Routine CaseFileSelectionPopupCassunCalling::Play(Shared<Model::CaseProgressionModel> currentCase,
                                                  CassunCallType callType) {
    const NarrativeRows rows = FindNarrative(NarrativeOf(*currentCase, callType));
    if (rows.empty()) co_return;

    _waitsForTap = false;
    _newestLine = nullptr;
    _dialogueContainer->DestroyChildren();
    _tapToContinueContainer->SetActive(false);
    Owner().SetActive(true);
    _radiocall->SetOn(true);
    co_await Move("kit/Motion#DialogIn");

    for (const auto& row : rows) {
        ShowLine(*row);
        _hint = StartRoutine(ShowTapToContinueIfNeeded());
        _waitsForTap = true;
        co_await While([this] { return _waitsForTap; });
    }
    _radiocall->SetOn(false);
}

Routine CaseFileSelectionPopupCassunCalling::Leave() {
    if (!Owner().IsActiveSelf()) co_return;
    co_await Move("kit/Motion#DialogOut");
    Owner().SetActive(false);
}

Wait CaseFileSelectionPopupCassunCalling::Move(const std::string& clipName) {
    _motion->Clip = Resources::Load<AnimationClip>(clipName);
    _motion->Play();
    return While([motion = _motion] { return motion->IsPlaying(); });
}

void CaseFileSelectionPopupCassunCalling::ShowLine(const Model::Narrative& row) {
    if (_newestLine) _newestLine->SetAsOldLine();
    _newestLine = Instantiate(_dialogueLinePrefab, _dialogueContainer.Get());
    _newestLine->UpdateVisuals(Texts().GetText(row.NarrativeLoc), row.DisplayedCharacterName == "Temlow");
    _dialogueScrollRect->SetVerticalPosition(0);
}

Routine CaseFileSelectionPopupCassunCalling::ShowTapToContinueIfNeeded() {
    co_await Seconds(_timeBeforeShowingTapToContinueInSeconds);
    _tapToContinueContainer->SetActive(true);
}

void CaseFileSelectionPopupCassunCalling::OnClick() {
    if (!std::exchange(_waitsForTap, false)) return;
    _hint.Stop();
    _tapToContinueContainer->SetActive(false);
    _newestLine->SkipAnimation();
}

}  // namespace Velmora
