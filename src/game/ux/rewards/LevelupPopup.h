#pragma once

#include "game/ux/VelmoraPopupBase.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

/// What a new player level gives and opens. Closing it collects the level's reward and clears the pending levels.
class LevelupPopup final : public VelmoraPopupBase {
public:
    static void Describe(TypeBuilder<LevelupPopup>& type);

    /// The callback runs when the popup closes.
    void Init(int32_t level, Action<> callback = {});

    void OnButtonCloseClickEvent() override;
    void OnClose() override;

private:
    void UpdateUnlockFeature(int32_t level);
    void UpdateNextFeatureLevel(int32_t level);
    void UpdateRewards(int32_t level);
    void Finish();

    Handle<Engine::Label> _levelText;
    Handle<Engine::Label> _rewardText;
    Handle<Engine::Label> _nextRewardText;
    /// The event of the intro that plays the two blocks below.
    std::string _rewardsAnimationName = "Rewards";

    Handle<UIAnimationBase> _currencyRewardAnim;
    Handle<Engine::Image> _currencyReward;
    Handle<Engine::Label> _hardCurrencyAmount;

    Handle<UIAnimationBase> _energyRewardAnim;
    Handle<Engine::Image> _currencyGapIcon;
    Handle<Engine::Label> _energyOriginal;
    Handle<Engine::Label> _energyIncreased;

    Action<> _callback;
};

}  // namespace Velmora
