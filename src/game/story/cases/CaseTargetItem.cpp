#include "game/story/cases/CaseTargetItem.h"

#include "core/types/Describe.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/story/Portraits.h"
#include "game/ux/Localization.h"

namespace Velmora {

DESCRIBE(CaseTargetItem) {
    type.Base<Component>().REQUIRED_FIELDS(_portrait, _targetUnknown, _targetName, _convictedRoot, _convictedText,
                                           _activeTargetSelected, _activeTargetPhotoEffect, _nextTargetArrow);
}

void CaseTargetItem::Init(std::string targetId, Standing standing, bool isLastTarget) {
    _targetId = std::move(targetId);
    _saved = standing;
    Owner().SetActive(true);
    _nextTargetArrow->SetActive(!isLastTarget);
    // Closing the popup may have cut either short.
    _convictedRoot->Owner().SetLocalScale(Engine::Vec3(1));
    _activeTargetPhotoEffect->Owner().SetActive(false);
    RestoreStatus();
}

void CaseTargetItem::ForceStatus(Standing standing) {
    _shown = standing;
    _portrait->Owner().SetActive(Revealed());
    _targetUnknown->SetActive(!Revealed());
    if (Revealed()) ShowPortrait(_portrait, _targetId);
    _targetName->SetText(Revealed() ? Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId(_targetId))
                                    : Texts().GetText("LOC_?"));

    _convictedRoot->Owner().SetActive(Status() != Model::SuspectConclusion::Unknown);
    _convictedText->SetText(Texts().GetCaseTargetStatus(Status()));
    _activeTargetSelected->SetActive(_shown.IsCurrent);
}

Engine::Wait CaseTargetItem::Stamp() {
    _convictedRoot->Play();
    return Engine::While([stamp = _convictedRoot] { return stamp && stamp->IsPlaying(); });
}

void CaseTargetItem::Flash() {
    _activeTargetPhotoEffect->Owner().SetActive(true);
    _activeTargetPhotoEffect->Play();
}

}  // namespace Velmora
