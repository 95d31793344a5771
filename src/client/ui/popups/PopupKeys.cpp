// The keys that a desktop player uses on the popups.

#include "client/ui/popups/PopupManager.h"
#include "engine/input/Input.h"
#include "engine/ui/controls/Button.h"

namespace Kestrix::Sdk::UX::Popup {

void PopupManager::OnUpdate() {
    if (Engine::Input::KeyPressed(Engine::Key::Escape)) PressCloseButton();
}

void PopupManager::PressCloseButton() {
    const Handle<PopupBase> top = FindTopmostPopup();
    if (!top || !top->Visible || _transitioningPopups.Contains(top)) return;
    // The way out of every screen is the button "Close"; of several, the one drawn last lies on top.
    Handle<Engine::Button> close;
    for (const Handle<Engine::Button>& button : top->GetComponentsInChildren<Engine::Button>())
        if (button->Owner().Name() == "Close" && button->IsUsable()) close = button;
    if (close) close->Click();
}

}  // namespace Kestrix::Sdk::UX::Popup
