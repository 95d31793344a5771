#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Velmora {

/// Asks whether to sign in with the platform's game service. A plain popup: it stands still as it comes and goes.
class SecondaryAuthenticatorLoginPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<SecondaryAuthenticatorLoginPopup>& type);

    void Init(Action<> onConfirmSignIn, Action<> onDeclineSignIn);

private:
    void OnConfirmSignIn() { Answer(_onConfirmSignIn); }
    void OnDeclineSignIn() { Answer(_onDeclineSignIn); }
    /// The answer first, and then the popup closes.
    void Answer(const Action<>& answer);

    Action<> _onConfirmSignIn;
    Action<> _onDeclineSignIn;
};

}  // namespace Velmora
