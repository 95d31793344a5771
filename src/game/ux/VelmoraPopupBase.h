#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Velmora {

class UIAnimationBase;

/// A screen that tells the tutorial when its intro is over, and plays its outro before it closes. Without an intro of
/// its own it sends no ready notice. It comes with the kit's motion of its scene, and goes without one: its outro is
/// its way out.
class VelmoraPopupBase : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<VelmoraPopupBase>& type);

    Handle<UIAnimationBase> IntroAnimation;
    Handle<UIAnimationBase> OutroAnimation;

    void OnOpen() override;
    /// For an override of `OnOpen` that sends no ready notice, or its own.
    void OnOpenWithoutIntro();

    /// The handler of the close button: the outro, then `OnButtonCloseClickEvent`.
    virtual void OnButtonCloseClick();
    /// Closes the popup.
    virtual void OnButtonCloseClickEvent();

    Engine::Routine TransitionOut() override;

private:
    void NotifyReady();
};

}  // namespace Velmora
