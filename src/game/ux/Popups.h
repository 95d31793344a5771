#pragma once

#include "client/ui/popups/PopupManager.h"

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

}  // namespace Velmora
