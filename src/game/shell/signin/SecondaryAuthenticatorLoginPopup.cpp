/*
 * Holds two callbacks for the sign-in question, runs the one that matches the player's answer, and
 * closes itself.
 */
#include "game/shell/signin/SecondaryAuthenticatorLoginPopup.h"

#include "core/types/Describe.h"
#include "game/ux/Popups.h"

namespace Velmora {

DESCRIBE(SecondaryAuthenticatorLoginPopup) {
    type.Base<PopupBase>().HANDLERS(OnConfirmSignIn, OnDeclineSignIn);
}

void SecondaryAuthenticatorLoginPopup::Init(Action<> onConfirmSignIn, Action<> onDeclineSignIn) {
    _onConfirmSignIn = std::move(onConfirmSignIn);
    _onDeclineSignIn = std::move(onDeclineSignIn);
}

// A callback that was left empty is skipped, and the popup closes all the same.
void SecondaryAuthenticatorLoginPopup::Answer(const Action<>& answer) {
    if (answer) answer();
    Popups().Close(this);
}

}  // namespace Velmora
