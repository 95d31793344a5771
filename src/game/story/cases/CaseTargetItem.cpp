/*
 * Shows one target by setting the animator's flags and the texts from a standing. Two standings
 * are kept: `Init` stores the real one, and `ForceStatus` replaces just the one on display, so
 * `RestoreStatus` can bring the first back after a beat.
 */
#include "game/story/cases/CaseTargetItem.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/story/Portraits.h"
#include "game/ux/Localization.h"
#include "game/ux/animation/AnimatorTrigger.h"

namespace Velmora {

DESCRIBE(CaseTargetItem) {
    type.Base<Component>().REQUIRED_FIELDS(_animator, _portrait, _targetName, _convictedText, _nextTargetArrow);
}

void CaseTargetItem::Init(std::string targetId, Standing standing, bool isLastTarget) {
    _targetId = std::move(targetId);
    _saved = standing;
    Owner().SetActive(true);
    _nextTargetArrow->SetActive(!isLastTarget);
    // Copies the saved standing to the shown one and draws it. It must follow the assignments
    // above, as the portrait and the name are looked up by the target's id.
    RestoreStatus();
}

void CaseTargetItem::ForceStatus(Standing standing) {
    _shown = standing;
    UpdateVisuals();
}

void CaseTargetItem::UpdateVisuals() {
    if (Revealed()) ShowPortrait(_portrait, _targetId);
    _animator->SetBool("TargetRevealed", Revealed());
    // An outcome other than `Unknown` counts as completed, whichever it is.
    _animator->SetBool("TargetCompleted", Status() != Model::SuspectConclusion::Unknown);
    _animator->SetBool("TargetCurrent", _shown.IsCurrent);
    _convictedText->SetText(Texts().GetCaseTargetStatus(Status()));
    _targetName->SetText(Revealed() ? Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId(_targetId))
                                    : Texts().GetText("LOC_?"));
}

void CaseTargetItem::AddMissionCompletedCallback(std::string stateName, Action<> callback) {
    StartRoutine(AnimatorTrigger::WaitForEndOfAnimation(_animator, std::move(stateName), std::move(callback)));
}

}  // namespace Velmora
