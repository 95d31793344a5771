#include "game/shell/signin/SecondaryAuthenticatorLoginPopup.h"

#include "core/types/Describe.h"

namespace Velmora {

DESCRIBE(SecondaryAuthenticatorLoginPopup) {
    type.Base<AnimatedPopup>().HANDLERS(OnConfirmSignIn, OnDeclineSignIn);
}

void SecondaryAuthenticatorLoginPopup::Init(Action<> onConfirmSignIn, Action<> onDeclineSignIn) {
    _onConfirmSignIn = std::move(onConfirmSignIn);
    _onDeclineSignIn = std::move(onDeclineSignIn);
}

void SecondaryAuthenticatorLoginPopup::Answer(Action<> answer) {
    Close();
    if (answer) answer();
}

}  // namespace Velmora
