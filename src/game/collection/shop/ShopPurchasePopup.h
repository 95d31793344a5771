#pragma once

#include "game/ux/VelmoraPopupBase.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
class RewardEntry;
}

class RewardItemHelper;

/// Stands over the shop while a purchase runs, and then lists what it gave. The player gets that on claiming it.
class ShopPurchasePopup final : public VelmoraPopupBase {
public:
    enum class PurchasePopupStatus { Processing, Success };

    static void Describe(TypeBuilder<ShopPurchasePopup>& type);

    void UpdateState(PurchasePopupStatus status, List<Shared<Model::RewardEntry>> rewards = {}, Action<> callback = {});

    /// For a refused purchase, which may be known while the popup is still opening.
    void Dismiss();

    void OnButtonCloseClickEvent() override;

private:
    Engine::Routine CoDismiss();

    Handle<Engine::Label> _title;
    Handle<Engine::SceneObject> _okButton;
    Handle<Engine::SceneObject> _processingIndicator;
    Handle<RewardItemHelper> _rewardItems;
    List<Shared<Model::RewardEntry>> _rewardEntries;
    Action<> _callback;
};

}  // namespace Velmora
