#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class Widget;
}  // namespace Engine

namespace Velmora {

/// A marker under the pointer, for recordings and demonstrations.
class FingerPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<FingerPopup>& type);

    /// The marker's side, as a share of the screen's height.
    float Size = 0.1f;

private:
    /// Sized once, when it first becomes active.
    void OnStart() override;
    void OnUpdate() override;

    Handle<Engine::Widget> _finger;
};

}  // namespace Velmora
