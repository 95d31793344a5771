#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Velmora::Model {
class RewardEntry;
}  // namespace Velmora::Model

namespace Velmora {

class RewardItemHelper;

/// Shows what some entries of the ledger hold, and consumes them when the player claims.
class RewardPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<RewardPopup>& type);

    /// The callback runs when the popup closes.
    void Init(List<Shared<Model::RewardEntry>> rewards, Action<> callback = {});
    void Init(Shared<Model::RewardEntry> reward, Action<> callback = {});

    void OnClose() override;

private:
    void ShowRewards();
    void OnButtonCloseClick();

    Handle<RewardItemHelper> _rewards;

    List<Shared<Model::RewardEntry>> _rewardEntries;
    Action<> _callback;
};

}  // namespace Velmora
