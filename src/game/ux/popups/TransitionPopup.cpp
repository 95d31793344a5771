/*
 * Hides a change of screens: it covers the old one, runs the waiting callbacks, then uncovers the
 * new one and closes itself. StartTransition queues callbacks per host, and the first in the queue
 * starts the Transition routine. That routine fades a cover in or puts up a still, and SwapScreens
 * empties the queue once the screen is covered.
 */
#include "game/ux/popups/TransitionPopup.h"

#include "core/types/Describe.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"

namespace Velmora {
namespace {

using namespace Engine;

/// Those who wait for the screen to be covered. They are kept outside the popup, which may still be loading.
struct Waiting {
    // Not empty from the first request until the swap.
    List<Action<>> Callbacks;
};

}  // namespace

DESCRIBE(TransitionPopup) {
    type.Base<PopupBase>().REQUIRED_FIELDS(_transitionImage);
}

void TransitionPopup::StartTransition(TransitionEffectType type, Action<> callback) {
    List<Action<>>& waiting = PerHost<Waiting>().Callbacks;
    // What is left from a transition that a reload cut short belongs to the old session.
    if (!Popups().IsOpen<TransitionPopup>()) waiting.clear();
    // An empty callback is added too, because the count decides who starts the transition.
    waiting.Add(std::move(callback));
    // Later callers join the transition under way and their type is ignored: a Blend requested
    // before a Fade has swapped runs behind that Fade.
    if (waiting.Count() > 1) return;

    OpenOnTop<TransitionPopup>([type](TransitionPopup& popup) {
        // A request during the uncovering finds the queue empty and starts anew; the old routine
        // must stop, or it would close the popup under the new one.
        popup.StopAllRoutines();
        popup.StartRoutine(popup.Transition(TransitionEffectHolder::Instance()->Get(type)));
    });
}

void TransitionPopup::Cover(TransitionEffectType type, Action<> callback) {
    if (type != TransitionEffectType::None) return StartTransition(type, std::move(callback));
    if (callback) callback();
}

Shared<Texture> TransitionPopup::TakeScreenshot() {
    return New<Texture>(Graphics::Capture());
}

Routine TransitionPopup::Transition(TransitionData data) {
    _transitionImage->SetMaterial(data.Material);
    if (data.CrossFade) {
        co_await Freeze(data);
    } else {
        _transitionImage->SetTexture(data.FadeTexture);
        _transitionImage->SetColor(data.FadeColor);
        co_await TransitionTimer(data.Duration, false);
    }
    SwapScreens();
    co_await TransitionTimer(data.Duration, true);
    // Lets go of the still, which is as large as the screen.
    _transitionImage->SetTexture({});
    Popups().Close<TransitionPopup>();
}

Routine TransitionPopup::Freeze(TransitionData data) {
    // Keeps the popup's own image out of the capture.
    _transitionImage->SetAlpha(0);
    co_await EndOfFrame();
    _transitionImage->SetTexture(TakeScreenshot());
    co_await NextFrame();
    // Comes last, when the still is already in place.
    _transitionImage->SetColor(data.FadeColor);
}

// Runs on unscaled time, so slowed or paused game time does not hold it up. With a duration of
// 0.5, after 0.125 seconds alpha is 0.25, or 0.75 in reverse.
Routine TransitionPopup::TransitionTimer(float duration, bool reverse) {
    for (float time = 0; time < duration;) {
        time += Time::UnscaledDelta();
        const float progress = Clamp01(time / duration);
        _transitionImage->SetAlpha(reverse ? 1 - progress : progress);
        co_await NextFrame();
    }
    // Also sets the final alpha when the duration is zero and the loop never runs.
    _transitionImage->SetAlpha(reverse ? 0 : 1);
}

// The queue is emptied before the first call, so a callback that requests another transition joins
// a fresh queue, not the list being walked.
void TransitionPopup::SwapScreens() {
    // A caller that fails must not leave the screen covered.
    for (const Action<>& callback : std::exchange(PerHost<Waiting>().Callbacks, {})) {
        if (callback) Guarded(callback);
    }
}

}  // namespace Velmora
