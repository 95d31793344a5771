#pragma once

#include <memory>

#include "client/ui/popups/PopupManager.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Wait.h"

// The popup stack, in the words that the game's screens use.
namespace Velmora {

using Kestrix::Sdk::UX::Popup::OpenFlags;
using Kestrix::Sdk::UX::Popup::PopupBase;
using Kestrix::Sdk::UX::Popup::PopupManager;

/// How nearly every screen opens: over the others, which stay as they are.
inline constexpr OpenFlags c_onTop = OpenFlags::SortOnTop | OpenFlags::Additive;

inline PopupManager& Popups() {
    return *PopupManager::Instance();
}

/// The callback may come frames later: `Bind` it, or capture values only.
template <class T>
void OpenOnTop(Action<T&> callback = {}) {
    Popups().Open<T>(c_onTop, std::move(callback));
}

/// A screen kept open, as the notice of a failure, is on top: it refuses every other.
inline bool IsAnotherKeptOpen() {
    const auto top = Popups().FindTopmostPopup();
    return top && top->ForceKeepOpen;
}

/// For routines: opens the popup as soon as no screen kept open refuses it, and sets `isOpened` as `init` runs. A popup
/// that cannot be made at all is left out, and `isOpened` stays false.
template <class T>
Engine::Routine OpenInTurn(OpenFlags flags, Action<T&> init,
                           std::shared_ptr<bool> isOpened = std::make_shared<bool>(false)) {
    do {
        co_await Engine::While(IsAnotherKeptOpen);
        Popups().Open<T>(flags, [=](T& popup) {
            *isOpened = true;
            init(popup);
        });
        // While it is being made; one that is made already has been opened or refused by now.
        co_await Engine::While(
            [isOpened] { return !*isOpened && Popups().IsOpen<T>() && !Popups().GetFromCache<T>(); });
    } while (!*isOpened && IsAnotherKeptOpen());
}

}  // namespace Velmora
