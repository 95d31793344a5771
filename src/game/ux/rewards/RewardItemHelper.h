#pragma once

#include "game/ux/rewards/RewardItem.h"

namespace Velmora {

class UIAnimationSequencer;

/// Fills a row or a grid with rewards, and reveals or claims them one after another. `widgets/Rewards` is one.
class RewardItemHelper final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RewardItemHelper>& type);

    const List<Handle<UX::Popup::RewardItem>>& Rewards() const { return _rewards; }
    void SetRewards(const List<Shared<Model::RewardItem>>& rewards, bool hiddenAtStart = false);
    void ClearHolder();

    // The callbacks come late: `Bind` them.
    void ShowRevealAnimation(Action<> callback = {});
    void ShowClaimAnimation(Action<> callback = {});

private:
    UIAnimationSequencer& Fill(Handle<UIAnimationSequencer>& sequencer,
                               Handle<UIAnimationBase> UX::Popup::RewardItem::* animation);
    Handle<UIAnimationSequencer> CreateRewardSequencer();

    Handle<UX::Popup::RewardItem> _rewardTemplate;
    Handle<Engine::SceneObject> _holder;
    /// The side of a tile, or 0 to leave it as its template has it.
    float _itemSize = 160;
    /// Made when they are not authored.
    Handle<UIAnimationSequencer> _introAnimation;
    Handle<UIAnimationSequencer> _outroAnimation;
    float _delayBetweenAnims = 0.1f;
    std::string _rewardAnimName = "Rewards";

    List<Handle<UX::Popup::RewardItem>> _rewards;
};

}  // namespace Velmora
