/*
 * Shows on the street's button how the current case stands: nothing to do, intel to gather, a
 * target located or a call coming in. UpdateVisualisation takes the status from the models unless
 * the caller forces one, and derives the caption, the image, the intel bar and the ringing from
 * it. The last call state and the ringing routine are kept between refreshes, so that a call's end
 * can stop what its start set going.
 */
#include "game/ux/hud/StreetHudCaseButton.h"

#include "client/media/audio/AudioEventManager.h"
#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/effects/CountEffects.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"

namespace Velmora {
namespace {

using Kestrix::Sdk::Audio::AudioEventManager;
using Model::CaseContainerModel;
using Model::CaseProgressionModel;
using enum StreetHudCaseButton::ButtonStatus;

// The order decides where several conditions hold: a call comes before the intel, even when enough
// has been gathered. With no call and a requirement of 50, intel of 49 gives GatherIntel and 50
// gives TargetLocated; a closed case counts as located without a look at its intel.
StreetHudCaseButton::ButtonStatus StatusOf(const CaseContainerModel& cases, const CaseProgressionModel& current) {
    if (cases.AvailableCaseIds.empty() && current.CaseClosed) return NoActiveCaseNoAvailableCase;
    if (cases.NeedToUnlockNewCase() || current.Status != CaseProgressionModel::CaseStatus::None) return CassunCalling;
    const bool isLocated = current.CaseClosed || current.Intel >= current.GetNextIntelRequirement(Game().Content());
    return isLocated ? TargetLocated : GatherIntel;
}

std::string_view CaptionKey(StreetHudCaseButton::ButtonStatus status) {
    switch (status) {
        case GatherIntel: return "LOC_UI_BUTTON_CASE_PROGRESSION_GATHER_EVIDENCE";
        case CassunCalling: return "LOC_INCOMING_CALL";
        case TargetLocated: return "LOC_CASEFILES_STATUS_TARGET_LOCATED";
        default: return "LOC_UI_BUTTON_CASE_PROGRESSION_NOT_ACTIVE";
    }
}

}  // namespace

DESCRIBE(StreetHudCaseButton) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_activeCaseText, _target, _intelBarContainer, _intelAmountAnimationEffect,
                         _intelBarFillAnimationEffect, _cassunCallingContainer)
        .FIELDS(_callerCharacterId, _cassunCallRingtoneAudio)
        .AnnotateMember(Engine::CheckedAs{"sound"})
        .HANDLERS(OnClick);
}

void StreetHudCaseButton::UpdateVisualisation(const Shared<CaseContainerModel>& cases,
                                              const Shared<CaseProgressionModel>& currentCase,
                                              ButtonStatus forceStatus) {
    // Comes before StatusOf, which reads the same list to tell whether any case is left.
    if (cases->AvailableCaseIds.empty()) Game().Execute<Model::CheckAvailableCasesCommand>(cases);
    _status = forceStatus == None ? StatusOf(*cases, *currentCase) : forceStatus;

    const bool isCalling = _status == ButtonStatus::CassunCalling;
    const bool hasTarget = _status == GatherIntel || _status == TargetLocated;
    _activeCaseText->SetText(Texts().GetText(CaptionKey(_status)));
    // One image serves both: the caller's face during a call, the target's otherwise.
    _target->Owner().SetActive(isCalling || hasTarget);
    _intelBarContainer->SetActive(hasTarget);
    CassunCalling(isCalling);

    if (isCalling) {
        CharacterRosterIconHolder::AsyncSetIcon(_target, CharacterHelpers::GetCharacterVisualId(_callerCharacterId));
    } else if (hasTarget) {
        SetTargetImage(*currentCase);
        UpdateGatherIntelProgress(*currentCase);
    }
}

void StreetHudCaseButton::CassunCalling(bool isCalling) {
    if (std::exchange(_isCassunCalling, isCalling) == isCalling) return;
    if (_cassunCallingContainer) _cassunCallingContainer->SetActive(isCalling);
    // Also ends a ring that is still waiting in CoRing for the street to come on top, which would
    // otherwise sound after the call is over.
    _ringing.Stop();
    if (isCalling) {
        // Nothing starts on a hidden object, and showing it does not call again: the next refresh does.
        if (IsActiveAndEnabled()) _ringing = StartRoutine(CoRing());
    } else if (const auto sounds = AudioEventManager::Existing()) {
        sounds->StopEvent(_cassunCallRingtoneAudio, true);
    }
}

Engine::Routine StreetHudCaseButton::CoRing() {
    // A call that comes in under another screen stays silent until the street's HUD is the topmost
    // popup.
    co_await Engine::Until([] { return Popups().FindTopmostPopup().Is<StreetHUD>(); });
    const auto sounds = AudioEventManager::Instance();
    // A ringtone still playing from before is left to run, so that two do not sound over each
    // other.
    if (!sounds->IsEventPlaying(_cassunCallRingtoneAudio)) sounds->PlayEvent(_cassunCallRingtoneAudio);
}

void StreetHudCaseButton::SetTargetImage(const CaseProgressionModel& currentCase) {
    // The mission looked up is the one before the current: with a CurrentMissionId of 4, mission 3
    // has to be among the revealed targets, or on the route where the case has no such list.
    const bool isRevealed =
        currentCase.RevealedTargets.ValueOr(currentCase.Route).Contains(currentCase.CurrentMissionId - 1);
    const List<std::string> targets =
        isRevealed ? currentCase.GetRemainingTargetIds(Game().Content()) : List<std::string>();
    // A target not yet revealed and a case with no targets remaining both end at the same
    // placeholder icon.
    CharacterRosterIconHolder::AsyncSetIcon(_target, targets.empty() ? "missingIcon" : targets.front());
}

void StreetHudCaseButton::UpdateGatherIntelProgress(const CaseProgressionModel& currentCase) {
    const int32_t required = currentCase.GetNextIntelRequirement(Game().Content());
    // Past the last mission nothing is required.
    const auto share = [&](int32_t intel) { return required > 0 ? float(intel) / float(required) : 1; };
    const std::string amount = Format("xxx/{0}", required);
    // An earlier value of -1 means there is nothing to count from, so the text and the bar take
    // their final state at once.
    if (_previousIntel == -1) {
        _intelAmountAnimationEffect->SetValue(currentCase.Intel, amount);
        _intelBarFillAnimationEffect->SetValue(share(currentCase.Intel));
        return;
    }
    _intelAmountAnimationEffect->Animate(_previousIntel, currentCase.Intel, amount);
    // Label and bar run between the same two amounts: with 40 required, going from 10 to 30 moves
    // the bar from 0.25 to 0.75. The share is not capped here, so 50 would give 1.25.
    _intelBarFillAnimationEffect->Animate(share(_previousIntel), share(currentCase.Intel));
}

}  // namespace Velmora
