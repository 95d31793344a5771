// The stack: opening, closing, order and focus.

#include "client/ui/popups/PopupManager.h"

#include <ranges>

#include "core/logging/Log.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Guarded.h"
#include "engine/ui/Canvas.h"

namespace Kestrix::Sdk::UX::Popup {
namespace {

using namespace Engine;
using State = PopupBase::PopupState;

ILog& Log() {
    return LogManager::GetLogger<PopupManager>();
}

// Default is 0 and so is never found. Additive with PauseGame is 68: 68 & 4 is 4, but 68 & 8 is 0.
bool Has(OpenFlags flags, OpenFlags flag) {
    return (int(flags) & int(flag)) != 0;
}

/// `entry` has the popup's name for its one placeholder.
void Notify(PopupBase& popup, void (PopupBase::*operation)(), const char* entry) {
    Log().Trace(entry, popup.Owner().Name());
    (popup.*operation)();
}

/// A popup that fails to close is closed all the same: off the stack, nothing could remove it from the screen.
void NotifyOfClosing(PopupBase& popup, const char* entry) {
    Guarded([&] { Notify(popup, &PopupBase::OnClose, entry); });
}

/// Takes back the showing of a popup that never reached the stack.
void Withdraw(PopupManager& manager, PopupBase& popup, const List<Handle<PopupBase>>& shownBefore) {
    manager.SetVisible(popup, false);
    for (const Handle<PopupBase>& covered : shownBefore) {
        // The list dates from before the showing and may name HUDs, which were never covered, and
        // popups closed since; neither passes IsOpen.
        if (manager.IsOpen(covered.Get())) manager.SetVisible(*covered, true);
    }
}

void WarnIfUnsortable(const PopupBase& popup) {
    const Handle<Canvas> canvas = popup.GetComponentInChildren<Canvas>();
    if (!popup.Cameras.empty() && !(canvas && canvas->Mode == CanvasMode::Overlay)) return;
    Log().Warn(
        "Popup {0} has defined OpenFlags.SortOnTop but does not use suitable render mode or have cameras assigned!",
        popup.Owner().Name());
}

// Flags are merged with OR, so an opening can switch a property on but not off. CloseOthers and
// OpenHidden are not kept, since they concern a single call.
void FixFlags(PopupBase& popup, OpenFlags flags) {
    if (popup.FlagsImmutable) return Log().Debug("Popup {0} is already open. Refreshing..", popup.Owner().Name());
    popup.Additive |= Has(flags, OpenFlags::Additive);
    popup.ForceKeepOpen |= Has(flags, OpenFlags::ForceKeepOpen);
    popup.SortOnTopDepth |= Has(flags, OpenFlags::SortOnTop);
    popup.PauseGame |= Has(flags, OpenFlags::PauseGame);
    popup.KeepActive |= Has(flags, OpenFlags::KeepActive);
    popup.FlagsImmutable = true;
}

}  // namespace

DESCRIBE(PopupManager) {
    type.Base<SingletonBehaviour>();
}

void PopupManager::Open(PopupClass popupClass, OpenFlags flags, Callback callback) {
    Get(popupClass, Bind(this, [=, this](PopupBase& popup) { OpenOnStack(popup, flags, callback); }));
}

void PopupManager::OpenOnStack(PopupBase& popup, OpenFlags flags, const Callback& callback) {
    // Tested before CloseAll and FixFlags, so a refused request leaves the stack and the popup
    // untouched, and its callback does not run.
    if (!_openPopups.empty() && _openPopups.Peek()->ForceKeepOpen) {
        return Log().Warn("Open Popup {0} has defined OpenFlags.ForceKeepOpen. Refusing to open {1} on top of it.",
                          _openPopups.Peek()->Owner().Name(), popup.Owner().Name());
    }
    if (Has(flags, OpenFlags::CloseOthers)) CloseAll();
    if (popup.SortOnTopDepth) WarnIfUnsortable(popup);
    FixFlags(popup, flags);
    // Copied before HideCoveredBy changes the list, so that Withdraw can restore it if the
    // callback throws.
    const auto shownBefore = _visiblePopups;
    if (!popup.Additive) HideCoveredBy(popup);

    const bool hidden = Has(flags, OpenFlags::OpenHidden);
    SetVisible(popup, !hidden);
    try {
        if (callback) callback(popup);
    } catch (...) {
        if (!IsOpen(&popup)) Withdraw(*this, popup, shownBefore);
        throw;
    }
    if (hidden || popup.IsBeingDestroyed()) return;

    // Pushed before the sorting, because the depth comes from the index. A popup that is open
    // already only moves up and gets the focus, without OnOpen or a transition.
    BringToTop(popup);
    RefreshSorting();
    if (popup.State == State::Open) return Focus(&popup);

    popup.Owner().SetAsLastSibling();
    popup.State = State::Open;
    PopupOpened.Raise(&popup);
    Notify(popup, &PopupBase::OnOpen, "[POPUP] OnOpen {0}");
    // A popup that closed itself on opening must not take the focus back, nor cut its way out short.
    if (popup.State != State::Closed) {
        Focus(&popup);
        NewRoutine(popup, CoHandleTransitionIn(&popup));
    }
    if (popup.PauseGame) PausingPopupOpened.Raise();
}

void PopupManager::HideCoveredBy(const PopupBase& popup) {
    // A copy is walked, because hiding a popup can run code that calls the manager. The walk ends
    // at the first popup that is not additive, which hid those beneath it when it opened. With A
    // and B plain and C additive on top, opening a plain D hides C and B; A is hidden already.
    const auto stack = _openPopups;
    for (const Handle<PopupBase>& below : stack | std::views::reverse) {
        if (!below || below == &popup) continue;
        SetVisible(*below, false);
        if (!below->Additive) break;
    }
}

void PopupManager::OpenHud(PopupClass popupClass, OpenFlags flags, Callback callback) {
    Get(popupClass, Bind(this, [=, this](PopupBase& hud) { OpenAsHud(hud, flags, callback); }));
}

void PopupManager::OpenAsHud(PopupBase& hud, OpenFlags flags, const Callback& callback) {
    if (!_openHuds.Contains(&hud)) {
        hud.Owner().SetAsLastSibling();
        _openHuds.Add(&hud);
    }
    const bool hidden = Has(flags, OpenFlags::OpenHidden);
    SetVisible(hud, !hidden);
    if (callback) callback(hud);
    if (hidden) return;
    // An open HUD that is requested again gets just OnFocus; the stack's own focus stays where it
    // is.
    if (hud.State == State::Open) return Notify(hud, &PopupBase::OnFocus, "[POPUP] OnFocus HUD {0}");

    hud.State = State::Open;
    Notify(hud, &PopupBase::OnOpen, "[POPUP] OnOpen HUD {0}");
    PopupOpened.Raise(&hud);
    if (hud.State != State::Closed) {
        Notify(hud, &PopupBase::OnFocus, "[POPUP] OnFocus HUD {0}");
        NewRoutine(hud, CoHandleTransitionIn(&hud));
    }
    if (hud.PauseGame) PausingPopupOpened.Raise();
}

void PopupManager::Close(PopupBase* popup) {
    if (_openPopups.empty() || (popup && !IsOpen(popup))) return;

    const Handle<PopupBase> oldTop = FindTopmostPopup();
    // In a stack of A, B and C, closing a plain B takes off C, then B, and shows A again. An
    // additive B goes alone and C stays.
    if (popup && popup->Additive) {
        TakeOffStack(*popup);
    } else {
        if (!CloseDownTo(popup)) return;
        if (const Handle<PopupBase> uncovered = FindTopmostPopup()) SetVisible(*uncovered, true);
    }
    // Closing an additive popup beneath the top leaves the top in place, so it gets no second
    // OnFocus.
    if (const Handle<PopupBase> top = FindTopmostPopup(); top != oldTop) Focus(top);
    if (popup && popup->PauseGame) PausingPopupClosed.Raise();
}

bool PopupManager::Close(PopupClass popupClass, Callback callback) {
    if (!IsOpen(popupClass)) return false;
    Get(popupClass, Bind(this, [=, this](PopupBase& popup) {
            Close(&popup);
            if (callback) callback(popup);
            PopupClosed.Raise(&popup);
        }));
    return true;
}

void PopupManager::CloseTop() {
    if (const Handle<PopupBase> top = FindTopmostPopup()) Close(top.Get());
}

/// False when a popup that must be kept open stands in the way. What opens meanwhile stays open.
bool PopupManager::CloseDownTo(const PopupBase* last) {
    // With A, B and C open and B marked ForceKeepOpen, a request to close A takes off C and stops
    // at B. If last is null, no entry counts as the last and the walk aims for the bottom.
    const auto stack = _openPopups;
    for (const Handle<PopupBase>& popup : stack | std::views::reverse) {
        const bool isLast = last && popup == last;
        // OnUnfocus and OnClose may close further popups, so an entry of the copy can be gone
        // before its turn.
        if (_openPopups.Contains(popup)) {
            if (popup->ForceKeepOpen && !isLast) {
                Log().Warn("Popup {0} must be explicitly closed (due to OpenFlags.ForceKeepOpen). Unable to continue.",
                           popup->Owner().Name());
                return false;
            }
            TakeOffStack(*popup);
        }
        if (isLast) break;
    }
    return true;
}

void PopupManager::TakeOffStack(PopupBase& popup) {
    Unfocus(popup);
    // OnUnfocus may have closed the popup, and then the nested call has done the rest. The entry
    // goes before OnClose, so that a handler which closes the popup again finds it not open.
    if (!_openPopups.Remove(&popup)) return;
    NotifyOfClosing(popup, "[POPUP] OnClose {0}");
    popup.State = State::Closed;
    // It was asked for again while it still counted as open, which only put it back on the stack.
    if (_openPopups.Remove(&popup)) return OpenOnStack(popup, OpenFlags::Default, {});
    NewRoutine(popup, CoHandleTransitionOut(&popup));
}

void PopupManager::CloseHud(PopupBase& popup, const Action<PopupBase&>& callback) {
    Notify(popup, &PopupBase::OnUnfocus, "[POPUP] OnUnfocus HUD {0}");
    NotifyOfClosing(popup, "[POPUP] OnClose HUD {0}");
    popup.State = State::Closed;
    NewRoutine(popup, CoHandleTransitionOut(&popup));
    if (callback) callback(popup);
    _openHuds.Remove(&popup);
}

void PopupManager::DestroyPopups() {
    CloseAll();
    // CloseAll stops at a popup with ForceKeepOpen. CloseHud does not look at that flag and so
    // closes what is left.
    for (const Handle<PopupBase>& kept : List(_openPopups)) {
        if (kept) CloseHud(*kept);
    }
    for (int i = Owner().ChildCount() - 1; i >= 0; --i) Owner().Child(i).Destroy();
    for (const Handle<PopupBase>& popup : List(_instantiatedPopups)) Forget(popup);
    // Marked, not removed, because CreatePopupRoutine looks up its entry after the wait.
    for (auto& [popupClass, creation] : _createRoutines) creation = {.OnAvailable = {}, .IsWanted = false};
}

bool PopupManager::IsOpen(const PopupBase* popup) const {
    return popup && popup->State == State::Open && _openPopups.Contains(popup);
}

bool PopupManager::IsOpen(PopupClass popupClass) const {
    const auto popup = _openPopups.Find([&](const Handle<PopupBase>& open) { return popupClass.Includes(open.Get()); });
    return popup ? IsOpen(popup.Get()) : IsBeingCreated(popupClass);
}

Handle<PopupBase> PopupManager::FindTopmostPopup() const {
    Handle<PopupBase> top;
    for (const Handle<PopupBase>& popup : _openPopups) {
        // Depth decides, not the index: a popup with SortOnTopDepth at index 0 has depth 50 and
        // beats a plain one at index 1 with 0.1.
        if (IsOpen(popup.Get()) && (!top || popup->BaseSortingDepth > top->BaseSortingDepth)) top = popup;
    }
    return top;
}

void PopupManager::BringToTop(PopupBase& popup) {
    // Removed first, so that the popup stands on the stack once. Depths are out of date until
    // RefreshSorting runs.
    _openPopups.Remove(&popup);
    _openPopups.Push(&popup);
}

void PopupManager::RefreshSorting() {
    for (int i = 0; i < _openPopups.Count(); ++i) _openPopups[i]->SetSortingOrder(i);
}

void PopupManager::SetVisible(PopupBase& popup, bool visibility) {
    _visiblePopups.Remove(&popup);
    if (visibility) _visiblePopups.Add(&popup);
    popup.Visible = visibility;

    const bool active = visibility || popup.KeepActive;
    Log().Trace("[POPUP] SetVisible {0} V/A: {1}/{2}", popup.Owner().Name(), visibility, active);
    // Scalers first: a canvas fits itself to the window as soon as it is enabled, by the scale that they give.
    for (const auto& scaler : popup.GetComponentsInChildren<CanvasScaler>()) scaler->SetEnabled(visibility);
    // This is what hides a popup whose object stays active through KeepActive.
    for (const Handle<Canvas>& canvas : popup.GetComponentsInChildren<Canvas>()) canvas->SetEnabled(visibility);
    popup.Owner().SetActive(active);
}

void PopupManager::Focus(Handle<PopupBase> popup) {
    // Set before the notification, so that a popup which closes itself in OnFocus still gets its
    // OnUnfocus.
    _focused = popup;
    if (popup) Notify(*popup, &PopupBase::OnFocus, "[POPUP] OnFocus {0}");
    FocusChanged.Raise(popup);
}

void PopupManager::Unfocus(PopupBase& popup) {
    if (_focused != &popup) return;
    // Cleared first, so that a handler which closes this popup does not get OnUnfocus twice.
    _focused = nullptr;
    Notify(popup, &PopupBase::OnUnfocus, "[POPUP] OnUnfocus {0}");
}

}  // namespace Kestrix::Sdk::UX::Popup
