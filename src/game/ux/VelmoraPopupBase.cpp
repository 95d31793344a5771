#include "game/ux/VelmoraPopupBase.h"

#include "core/types/Describe.h"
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
    _isPlayingOutro = false;
    PopupBase::OnOpen();
}

void VelmoraPopupBase::OnButtonCloseClick() {
    if (!OutroAnimation) return OnButtonCloseClickEvent();
    if (std::exchange(_isPlayingOutro, true)) return;
    OutroAnimation->Play(Bind(this, [this] {
        _isPlayingOutro = false;
        OnButtonCloseClickEvent();
    }));
}

void VelmoraPopupBase::OnButtonCloseClickEvent() {
    Close();
}

void VelmoraPopupBase::NotifyReady() {
    Game().NotifyUIReady(this);
}

}  // namespace Velmora
