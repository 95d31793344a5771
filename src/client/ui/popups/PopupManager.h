#pragma once

#include <typeindex>

#include "client/ui/popups/PopupBase.h"
#include "runtime/SingletonBehaviour.h"

namespace Kestrix::Sdk::UX::Popup {

/// The client's one stack of screens, and the HUDs that stand beside it. Popups are addressed by class:
///
///     PopupManager::Instance()->Open<ShopPopup>(OpenFlags::Additive, Bind(this, [this](ShopPopup& shop) { ... }));
///
/// A callback runs at once when the popup has been made before, frames later when its scene must be loaded, and never
/// when the request is refused: `Bind` it to its owner. Callbacks and listeners may call the manager again.
class PopupManager final : public Core::SingletonBehaviour<PopupManager> {
public:
    enum class OpenFlags {
        Default = 0,
        SortOnTop = 1,
        CloseOthers = 2,
        Additive = 4,
        ForceKeepOpen = 8,
        /// Makes the popup ready and calls back, but neither shows nor opens it.
        OpenHidden = 16,
        KeepActive = 32,
        PauseGame = 64,
    };

    using OnPopupChangedEventHandler = Event<Handle<PopupBase>>;
    using OnPopupOpened = Event<Handle<PopupBase>>;
    using OnPopupClosed = Event<Handle<PopupBase>>;
    using OnPopupCreated = Event<Handle<PopupBase>>;
    /// The layers not to draw, and the layers that take no input.
    using OnHideMaskUpdated = Event<Engine::LayerMask, Engine::LayerMask>;

    /// The open stack: the bottom first.
    template <class T>
    class PushPopList : public List<T> {
    public:
        void Push(T item) { this->Add(std::move(item)); }
        /// Of a list that is not empty.
        const T& Peek() const { return this->back(); }
    };

    static void Describe(TypeBuilder<PopupManager>& type);

    /// The new focus, which may be none.
    OnPopupChangedEventHandler FocusChanged;
    OnPopupOpened PopupOpened;
    /// Raised by `Close<T>` only.
    OnPopupClosed PopupClosed;
    OnPopupCreated PopupCreated;
    Event<> PausingPopupOpened;
    Event<> PausingPopupClosed;
    /// After every frame.
    OnHideMaskUpdated HideMaskUpdated;

    // The stack

    /// The callback runs when the popup is shown, before its `OnOpen`. A popup that is open already comes to the top.
    template <class T>
    void Open(OpenFlags openFlags, Action<T&> callback = {}) {
        Open(ClassOf<T>(), openFlags, Widen(std::move(callback)));
    }
    template <class T>
    void Open(Action<T&> callback = {}) {
        Open<T>(OpenFlags::Default, std::move(callback));
    }
    template <class T>
    void Toggle(Action<T&> callback = {}) {
        if (!Close<T>(callback)) Open<T>(std::move(callback));
    }

    /// Closes the popup and, unless it is additive, all above it. Null closes all.
    void Close(PopupBase* popup);
    /// False when no T is open. A T that is still being made cannot be closed, and opens all the same.
    template <class T>
    bool Close(Action<T&> callback = {}) {
        return Close(ClassOf<T>(), Widen(std::move(callback)));
    }
    void CloseAll() { Close(nullptr); }
    void CloseTop();

    bool IsOpen(const PopupBase* popup) const;
    /// Also true while a T is being made.
    template <class T>
    bool IsOpen() const {
        return IsOpen(ClassOf<T>());
    }
    /// The open popup that is drawn last.
    Handle<PopupBase> FindTopmostPopup() const;
    int GetOpenPopupCount() const { return _openPopups.Count(); }

    void BringToTop(PopupBase& popup);
    void RefreshSorting();
    void SetVisible(PopupBase& popup, bool visibility);

    // HUDs take no part in the stack's order or focus, and hide no popup.

    /// Of the flags, only `OpenHidden` counts.
    template <class T>
    void OpenHud(OpenFlags openFlags, Action<T&> callback = {}) {
        OpenHud(ClassOf<T>(), openFlags, Widen(std::move(callback)));
    }
    template <class T>
    void OpenHud(Action<T&> callback = {}) {
        OpenHud<T>(OpenFlags::Default, std::move(callback));
    }
    void CloseHud(PopupBase& popup, const Action<PopupBase&>& callback = {});
    template <class T>
    void CloseHud(Action<T&> callback = {}) {
        const Handle<T> hud = GetFromCache<T>();
        if (hud && hud->State == PopupBase::PopupState::Open) CloseHud(*hud, Widen(std::move(callback)));
    }

    // The cache

    /// Hands over the popup without showing it. While it is being made, a second callback is dropped with a warning.
    template <class T>
    void Get(Action<T&> popupAvailableCallback = {}) {
        Get(ClassOf<T>(), Widen(std::move(popupAvailableCallback)));
    }
    /// Empty until it has been made.
    template <class T>
    Handle<T> GetFromCache() const {
        return GetFromCache(ClassOf<T>()).template As<T>();
    }
    /// Closes and destroys every popup, and forgets the requests that are waiting for one.
    void DestroyPopups();

private:
    using Callback = Action<PopupBase&>;

    /// Stands for the class argument, so that eighty classes share one copy of the code.
    struct PopupClass {
        const std::type_info& Id;
        bool (*Includes)(const PopupBase* popup);
    };

    /// A scene load that is under way.
    struct Creation {
        Callback OnAvailable;
        bool IsWanted = true;
    };

    template <std::derived_from<PopupBase> T>
    static PopupClass ClassOf() {
        return {typeid(T), [](const PopupBase* popup) { return dynamic_cast<const T*>(popup) != nullptr; }};
    }
    template <class T>
    static Callback Widen(Action<T&> callback) {
        if (!callback) return {};
        return [callback = std::move(callback)](PopupBase& popup) { callback(static_cast<T&>(popup)); };
    }

    // PopupManager.cpp
    void Open(PopupClass popupClass, OpenFlags flags, Callback callback);
    void OpenOnStack(PopupBase& popup, OpenFlags flags, const Callback& callback);
    void HideCoveredBy(const PopupBase& popup);
    void OpenHud(PopupClass popupClass, OpenFlags flags, Callback callback);
    void OpenAsHud(PopupBase& hud, OpenFlags flags, const Callback& callback);
    bool Close(PopupClass popupClass, Callback callback);
    bool CloseDownTo(const PopupBase* last);
    void TakeOffStack(PopupBase& popup);
    bool IsOpen(PopupClass popupClass) const;
    void Focus(Handle<PopupBase> popup);
    void Unfocus(PopupBase& popup);

    // PopupCreation.cpp
    void Get(PopupClass popupClass, Callback callback);
    Handle<PopupBase> GetFromCache(PopupClass popupClass) const;
    bool IsBeingCreated(PopupClass popupClass) const;
    Engine::Routine CreatePopupRoutine(PopupClass popupClass, Callback callback);
    void Adopt(PopupBase& popup);
    void Forget(Handle<PopupBase> popup);

    // PopupKeys.cpp
    void OnUpdate() override;
    /// What a click on the close button of the popup on top does; nothing for a popup without one.
    void PressCloseButton();

    // PopupTransitions.cpp
    void NewRoutine(PopupBase& popup, Engine::Routine routine);
    Engine::Routine CoHandleTransitionIn(Handle<PopupBase> popup);
    Engine::Routine CoHandleTransitionOut(Handle<PopupBase> popup);
    void OnLateUpdate() override;

    List<Handle<PopupBase>> _instantiatedPopups;
    /// The classes whose scenes are loading.
    OrderedMap<std::type_index, Creation> _createRoutines;
    PushPopList<Handle<PopupBase>> _openPopups;
    Handle<PopupBase> _focused;
    List<Handle<PopupBase>> _openHuds;
    /// The routine last started for each popup.
    OrderedMap<Handle<PopupBase>, Engine::RoutineHandle> _transitions;
    List<Handle<PopupBase>> _visiblePopups;
    /// Those whose transition runs: they take no input, but what they hide is still drawn.
    List<Handle<PopupBase>> _transitioningPopups;
};

using OpenFlags = PopupManager::OpenFlags;
ENUM_NAMES(OpenFlags, Default, SortOnTop, CloseOthers, Additive, ForceKeepOpen, OpenHidden, KeepActive, PauseGame);

// Flags combine into values that no one enumerator names, which an enum class holds all the same.
constexpr OpenFlags operator|(OpenFlags a, OpenFlags b) {
    return OpenFlags(int(a) | int(b));  // NOLINT(clang-analyzer-optin.core.EnumCastOutOfRange)
}

}  // namespace Kestrix::Sdk::UX::Popup
