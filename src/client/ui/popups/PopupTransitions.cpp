// The popup manager's work over frames: transitions, and the layers that popups hide.

#include "client/ui/popups/PopupManager.h"
#include "core/logging/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Host.h"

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

/// What a transition writes when it starts, ends and is cut short, each with the popup's name.
struct Entries {
    const char* Start;
    const char* End;
    const char* Interrupted;
};

const Entries c_in{"[POPUP] TransIn:Start {0}", "[POPUP] TransIn:End {0}", "[POPUP] TransIn:Interrupted {0}"};
const Entries c_out{"[POPUP] TransOut:Start {0}", "[POPUP] TransOut:End {0}", "[POPUP] TransOut:Interrupted {0}"};

/// Runs a popup's own routine for as long as the popup stays in the state that it leads to.
Routine Play(Routine transition, Handle<PopupBase> popup, State goal, const Entries& entries) {
    if (!Advance(transition)) co_return;

    ILog& log = LogManager::GetLogger<PopupManager>();
    log.Trace(entries.Start, popup->Owner().Name());
    for (bool hasStep = true; hasStep && popup->State == goal; hasStep = Advance(transition)) {
        co_await transition.Current();
    }
    log.Trace(popup->State == goal ? entries.End : entries.Interrupted, popup->Owner().Name());
}

}  // namespace

void PopupManager::NewRoutine(PopupBase& popup, Routine routine) {
    _transitions.ValueOr(&popup).Stop();
    // One that is over at once may have made way for another already.
    if (const RoutineHandle started = StartRoutine(std::move(routine)); started.IsRunning()) {
        _transitions.Set(&popup, started);
    }
}

// A stopped routine leaves its popup in the transitioning set, for the one that replaced it to take out.

Routine PopupManager::CoHandleTransitionIn(Handle<PopupBase> popup) {
    if (!_transitioningPopups.Contains(popup)) _transitioningPopups.Add(popup);
    co_await Play(popup->TransitionIn(), popup, State::Open, c_in);
    _transitioningPopups.Remove(popup);
}

Routine PopupManager::CoHandleTransitionOut(Handle<PopupBase> popup) {
    if (!_transitioningPopups.Contains(popup)) _transitioningPopups.Add(popup);
    if (popup->Visible) {
        co_await Play(popup->TransitionOut(), popup, State::Closed, c_out);
        if (popup->State == State::Closed) SetVisible(*popup, false);
    }
    _transitioningPopups.Remove(popup);
    // What the screen drew with is free now, and the one that it uncovers was drawn before.
    if (popup->State == State::Closed) Host::GiveBackFreeMemory();
}

void PopupManager::OnLateUpdate() {
    LayerMask hideMask, transitionMask;
    for (const Handle<PopupBase>& popup : _visiblePopups) {
        if (!popup) continue;
        transitionMask |= popup->HideLayers;
        if (!_transitioningPopups.Contains(popup)) hideMask |= popup->HideLayers;
    }
    HideMaskUpdated.Raise(hideMask, transitionMask);
}

}  // namespace Kestrix::Sdk::UX::Popup
