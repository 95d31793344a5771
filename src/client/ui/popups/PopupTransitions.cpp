// The popup manager's work over frames: transitions, and the layers that popups hide.

#include "client/ui/popups/PopupManager.h"
#include "core/logging/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Guarded.h"

namespace Kestrix::Sdk::UX::Popup {
namespace {

using namespace Engine;
using State = PopupBase::PopupState;

/// A transition that fails is over, so that its popup does not stay on the screen.
bool Advance(Routine& transition) {
    bool hasStep = false;
    Guarded([&] { hasStep = transition.Step(); });
    return hasStep;
}

/// Runs a popup's own routine for as long as the popup stays in the state that it leads to.
Routine Play(Routine transition, Handle<PopupBase> popup, State goal, const char* name) {
    if (!Advance(transition)) co_return;

    ILog& log = LogManager::GetLogger<PopupManager>();
    log.Trace("[POPUP] {0}:Start {1}", name, popup->Owner().Name());
    for (bool hasStep = true; hasStep && popup->State == goal; hasStep = Advance(transition)) {
        co_await transition.Current();
    }
    log.Trace("[POPUP] {0}:{1} {2}", name, popup->State == goal ? "End" : "Interrupted", popup->Owner().Name());
}

}  // namespace

void PopupManager::NewRoutine(PopupBase& popup, Routine routine) {
    _transitions.ValueOr(&popup).Stop();
    // One that is over at once may have made way for another already.
    if (const RoutineHandle started = StartRoutine(std::move(routine)); started.IsRunning()) {
        _transitions.Set(&popup, started);
    }
}

Routine PopupManager::CoHandleTransitionIn(Handle<PopupBase> popup) {
    co_await Play(popup->TransitionIn(), popup, State::Open, "TransIn");
}

Routine PopupManager::CoHandleTransitionOut(Handle<PopupBase> popup) {
    if (!popup->Visible) co_return;
    co_await Play(popup->TransitionOut(), popup, State::Closed, "TransOut");
    if (popup->State == State::Closed) SetVisible(*popup, false);
}

void PopupManager::OnLateUpdate() {
    LayerMask hideMask, transitionMask;
    for (const Handle<PopupBase>& popup : _visiblePopups) {
        if (!popup) continue;
        transitionMask |= popup->HideLayers;
        if (!_transitions.ValueOr(popup).IsRunning()) hideMask |= popup->HideLayers;
    }
    HideMaskUpdated.Raise(hideMask, transitionMask);
}

}  // namespace Kestrix::Sdk::UX::Popup
