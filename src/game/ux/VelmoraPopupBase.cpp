/*
 * Runs a screen's own intro and outro around opening and closing, each followed by a bound
 * callback: the ready notice after the intro, the actual closing after the outro.
 */
#include "game/ux/VelmoraPopupBase.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "game/shell/GameManager.h"
#include "game/ux/animation/UIAnimation.h"

namespace Velmora {

DESCRIBE(VelmoraPopupBase) {
    type.Base<AnimatedPopup>()
        .FIELDS(IntroAnimation, OutroAnimation)
        .HANDLERS(OnButtonCloseClick, OnButtonCloseClickEvent);
}

void VelmoraPopupBase::OnOpen() {
    OnOpenWithoutIntro();
    if (IntroAnimation) IntroAnimation->Play(Bind(this, &VelmoraPopupBase::NotifyReady));
}

void VelmoraPopupBase::OnOpenWithoutIntro() {
    PopupBase::OnOpen();
}

void VelmoraPopupBase::OnButtonCloseClick() {
    if (!OutroAnimation) return OnButtonCloseClickEvent();
    // The popup stays open until the outro calls back; without an outro it closes at once.
    OutroAnimation->Play(Bind(this, &VelmoraPopupBase::OnButtonCloseClickEvent));
}

void VelmoraPopupBase::OnButtonCloseClickEvent() {
    Close();
}

Engine::Routine VelmoraPopupBase::TransitionOut() {
    // Replaces the inherited exit clip with nothing, as the outro has already played when Close is
    // called from the button.
    return {};
}

void VelmoraPopupBase::NotifyReady() {
    Game().NotifyUIReady(this);
}

}  // namespace Velmora
