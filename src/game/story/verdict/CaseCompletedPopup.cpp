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

void CaseCompletedPopup::OnClick() {
    Engine::Tweens::Play(_fadeOutEffect->Id);
}

void CaseCompletedPopup::OnFadeOutEffectCompleted() {
    StartRoutine(Leave());
}

Engine::Routine CaseCompletedPopup::Leave() {
    co_await Game().WhenLoaded(Game().VelmoraModel->CaseContainerDynamic);
    Engine::Tweens::Rewind(_fadeOutEffect->Id);
    Game().ReturnToStreet();
    Popups().Close(this);
}

}  // namespace Velmora
