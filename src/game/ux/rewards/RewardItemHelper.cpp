/*
 * Builds one widget per reward under the holder and keeps them in a list that both the reveal and
 * the claim animation draw on. `SetRewards` replaces whatever was there and must come before
 * either animation, since each plays the widgets listed at that moment.
 */
#include "game/ux/rewards/RewardItemHelper.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Widget.h"
#include "game/ux/animation/UIAnimationSequencer.h"

namespace Velmora {

using UX::Popup::RewardItem;

DESCRIBE(RewardItemHelper) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_rewardTemplate, _holder)
        .FIELDS(_itemSize, _introAnimation, _outroAnimation, _delayBetweenAnims, _rewardAnimName);
}

void RewardItemHelper::SetRewards(const List<Shared<Model::RewardItem>>& rewards, bool hiddenAtStart) {
    ClearHolder();
    for (const Shared<Model::RewardItem>& reward : rewards) {
        const Handle<RewardItem> widget = Engine::Instantiate(_rewardTemplate, _holder.Get());
        // The size is set before `Init`, because a character or memory card is scaled to the
        // widget's size while `Init` runs.
        if (_itemSize > 0) widget->GetComponent<Engine::Widget>()->SetSize(Engine::Vec2(_itemSize));
        widget->Init(reward);
        if (hiddenAtStart) widget->IntroAnim->PrepareForPlay();
        _rewards.Add(widget);
    }
    Fill(_introAnimation, &RewardItem::IntroAnim);
    Fill(_outroAnimation, &RewardItem::OutroAnim);
}

void RewardItemHelper::ClearHolder() {
    _holder->DestroyChildren();
    // Emptied together with the holder, so that no later animation is given a destroyed widget.
    _rewards.clear();
}

void RewardItemHelper::ShowRevealAnimation(Action<> callback) {
    Fill(_introAnimation, &RewardItem::IntroAnim).Play(std::move(callback));
}

void RewardItemHelper::ShowClaimAnimation(Action<> callback) {
    Fill(_outroAnimation, &RewardItem::OutroAnim).Play(std::move(callback));
}

// Takes the sequencer by reference: one created here lands in the caller's field and is used again
// next time. The member pointer picks which animation of each widget goes in.
UIAnimationSequencer& RewardItemHelper::Fill(Handle<UIAnimationSequencer>& sequencer,
                                             Handle<UIAnimationBase> RewardItem::* animation) {
    if (!sequencer) sequencer = CreateRewardSequencer();
    sequencer->ReplaceAnimations(
        _rewardAnimName, _rewards.Select([&](const Handle<RewardItem>& widget) { return (*widget).*animation; }));
    return *sequencer;
}

Handle<UIAnimationSequencer> RewardItemHelper::CreateRewardSequencer() {
    const auto sequencer = Owner().AddComponent<UIAnimationSequencer>();
    // The name must be the one that `Fill` passes to `ReplaceAnimations`, as that is how the
    // widgets' animations find this entry.
    sequencer->Sequence.Add(
        {.Name = _rewardAnimName, .DelayBetween = _delayBetweenAnims, .WaitAtEndTillEndOfAnim = true});
    return sequencer;
}

}  // namespace Velmora
