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
    // The way out of every screen is its button "Close"; a panel open inside it has one of its own, as
    // "CloseDetails", which goes first.
    Handle<Engine::Button> screen, panel;
    for (const Handle<Engine::Button>& button : top->GetComponentsInChildren<Engine::Button>()) {
        const std::string& name = button->Owner().Name();
        if (name.starts_with("Close") && button->IsUsable()) (name == "Close" ? screen : panel) = button;
    }
    if (const Handle<Engine::Button> close = panel ? panel : screen) close->Click();
}

}  // namespace Kestrix::Sdk::UX::Popup
