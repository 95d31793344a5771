#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Velmora {

/// Opens support's page on deleting one's data or, in a build without support, the popup that does it.
void OfferDataDeletion();

/// Lets the player mark their account for deletion.
class MyDataPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<MyDataPopup>& type);

    void OnOpen() override;

private:
    void OnDeleteMyDataClicked();
};

/// Stands between a marked account and the game until the deletion is cancelled.
class AccountMarkedForDeletionPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<AccountMarkedForDeletionPopup>& type);

    void Init(Action<> onCancelDeletion) { _onCancelDeletion = std::move(onCancelDeletion); }

private:
    void OnCancelClicked();

    Action<> _onCancelDeletion;
};

}  // namespace Velmora
