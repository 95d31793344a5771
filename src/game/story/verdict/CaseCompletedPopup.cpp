/*
 * Ends a case in steps: a tap plays the fade, its completion handler rewinds it and starts Leave,
 * and Leave returns to the street and closes the popup.
 */
#include "game/story/verdict/CaseCompletedPopup.h"

#include "core/types/Describe.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/routines/Routine.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "model/missions/cases/CaseContainerModel.h"

namespace Velmora {

DESCRIBE(CaseCompletedPopup) {
    type.Base<PopupBase>().REQUIRED_FIELDS(_fadeOutEffect).HANDLERS(OnClick, OnFadeOutEffectCompleted);
}

bool CaseCompletedPopup::HasFadeOut() const {
    // Every tween without an id shares the empty one.
    return _fadeOutEffect && !_fadeOutEffect->Id.empty();
}

void CaseCompletedPopup::OnClick() {
    if (HasFadeOut()) Engine::Tweens::Play(_fadeOutEffect->Id);
}

void CaseCompletedPopup::OnFadeOutEffectCompleted() {
    // Whole again for the next case.
    if (HasFadeOut()) Engine::Tweens::Rewind(_fadeOutEffect->Id);
    StartRoutine(Leave());
}

Engine::Routine CaseCompletedPopup::Leave() {
    // The case container has to be loaded before the way back is taken.
    co_await Game().WhenLoaded(Game().VelmoraModel->CaseContainerDynamic);
    Game().ReturnToStreet();
    // Closed last, so the popup stays up until the return has been requested.
    Popups().Close(this);
}

}  // namespace Velmora
