/*
 * Shows the items of one or more reward entries in a single list, and consumes the entries when
 * the button is pressed. Closing by another way runs the callback but consumes nothing here.
 */
#include "game/ux/rewards/RewardPopup.h"

#include "core/types/Describe.h"
#include "game/shell/GameManager.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "model/economy/RewardEntry.h"

namespace Velmora {

DESCRIBE(RewardPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_rewards).HANDLERS(OnButtonCloseClick);
}

void RewardPopup::Init(List<Shared<Model::RewardEntry>> rewards, Action<> callback) {
    _rewardEntries = std::move(rewards);
    _callback = std::move(callback);
    ShowRewards();
}

void RewardPopup::Init(Shared<Model::RewardEntry> reward, Action<> callback) {
    Init(List<Shared<Model::RewardEntry>>{std::move(reward)}, std::move(callback));
}

void RewardPopup::ShowRewards() {
    List<Shared<Model::RewardItem>> items;
    for (const Shared<Model::RewardEntry>& entry : _rewardEntries) items.AddRange(entry->Items());
    _rewards->SetRewards(items, false);
}

void RewardPopup::OnButtonCloseClick() {
    _rewards->ClearHolder();
    // The exchange empties the list first, so a second press consumes nothing again.
    for (const Shared<Model::RewardEntry>& entry : std::exchange(_rewardEntries, {})) Game().ConsumeReward(entry->Id);
    Close();
}

void RewardPopup::OnClose() {
    // Taken out of the field before the call, so closing again from inside the callback does not
    // repeat it.
    if (const Action<> callback = std::exchange(_callback, {})) callback();
    AnimatedPopup::OnClose();
}

}  // namespace Velmora
