#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class TweenAnimation;
}

namespace Velmora {

/// The last screen of a case. A tap fades it out, and leads back to the street.
class CaseCompletedPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<CaseCompletedPopup>& type);

private:
    bool HasFadeOut() const;
    void OnClick();
    void OnFadeOutEffectCompleted();
    Engine::Routine Leave();

    Handle<Engine::TweenAnimation> _fadeOutEffect;
};

}  // namespace Velmora
