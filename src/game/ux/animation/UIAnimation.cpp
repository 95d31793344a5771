/*
 * Plays one clip on a clip player and waits frame by frame until it is over. Play hands the work
 * to the application controller, while CoPlay returns a routine for the caller to run; a callback
 * is attached by ThenCall. Run does nothing until Init has found the player and added the clip,
 * which happens on creation or through PrepareForPlay or SetActive.
 */
#include "game/ux/animation/UIAnimation.h"

#include "core/types/Describe.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "game/shell/GameManager.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {
namespace {

using namespace Engine;

// Also calls back when the routine ended at once because there was nothing to play.
Routine ThenCall(Routine routine, Action<> callback) {
    co_await std::move(routine);
    if (callback) callback();
}

}  // namespace

DESCRIBE(UIAnimationBase) {
    type.Base<Component>();
}

Routine UIAnimationBase::CoPlay(Action<> callback) {
    return ThenCall(CoPlay(), std::move(callback));
}

void UIAnimationBase::Play(Action<> callback) {
    Game().StartRoutine(CoPlay(std::move(callback)));
}

DESCRIBE(UIAnimation) {
    type.Base<UIAnimationBase>().REQUIRED_FIELDS(_animationClip).FIELDS(_anim, _state);
}

void UIAnimation::Init() {
    if (std::exchange(_initialized, true)) return;
    if (!_anim) _anim = Owner().GetOrAddComponent<ClipPlayer>();
    _anim->AddClip(_animationClip, _animationClip->Name());
    // Has to be read before SetActive changes it, which is why SetActive calls Init first;
    // ResetState goes back to it.
    _originalObjectEnabledState = _anim->Owner().IsActiveSelf();
}

void UIAnimation::SetActive(bool active) {
    Init();
    UXHelpers::SceneObjectSetActive(_anim, active);
}

void UIAnimation::PrepareForPlay() {
    // EnableOnPlay gives false here, hiding the object until Run shows it; DisableOnEnd gives
    // true, and Run hides it afterwards.
    if (_state != AnimState::None) SetActive(_state == AnimState::DisableOnEnd);
}

void UIAnimation::ResetState() {
    if (_initialized) SetActive(_originalObjectEnabledState);
}

Routine UIAnimation::CoPlay() {
    return Run(this);
}

Routine UIAnimation::Run(Handle<UIAnimation> animation) {
    // One whose object was never active, and that nobody prepared, plays nothing.
    if (!animation || !animation->_initialized) co_return;
    // Held apart from the component, so that the wait goes on if the component is destroyed but
    // the player is not.
    const Handle<ClipPlayer> player = animation->_anim;
    UXHelpers::SceneObjectSetActive(player, true);
    if (!player || !player->Owner().IsActiveInHierarchy()) co_return;
    if (player->Clip != animation->_animationClip) player->Clip = animation->_animationClip;
    if (player->IsPlaying()) co_return;
    // A player that is switched off starts nothing; what goes with its clip still goes, a frame later.
    player->Play();
    co_await NextFrame();
    co_await While([player] { return player && player->IsPlaying(); });
    if (animation && animation->_state == AnimState::DisableOnEnd) animation->SetActive(false);
}

}  // namespace Velmora
