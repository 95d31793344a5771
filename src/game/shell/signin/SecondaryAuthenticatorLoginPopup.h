#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Velmora {

/// Asks whether to sign in with the platform's game service.
class SecondaryAuthenticatorLoginPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<SecondaryAuthenticatorLoginPopup>& type);

    void Init(Action<> onConfirmSignIn, Action<> onDeclineSignIn);

private:
    void OnConfirmSignIn() { Answer(_onConfirmSignIn); }
    void OnDeclineSignIn() { Answer(_onDeclineSignIn); }
    void Answer(Action<> answer);

    Action<> _onConfirmSignIn;
    Action<> _onDeclineSignIn;
};

}  // namespace Velmora
