#pragma once

#include "core/Core.h"
#include "engine/routines/Routine.h"

namespace Kestrix::Sdk::UX::Popup {
class PopupBase;
}

namespace Velmora {

class GameManager;

/// Watches the popups, and opens the tutorial's overlay at the moment that the current step is waiting for.
class TutorialTriggers final : public Object {
public:
    using Popup = Handle<Kestrix::Sdk::UX::Popup::PopupBase>;

    explicit TutorialTriggers(GameManager& game);

    Engine::Routine AnnounceUIReady(Popup popup);
    void CheckAndDisplayFTUE();
    void OpenFTUEPopup();
    Engine::Routine CheckPlayerName(Action<> callback);

private:
    void OnPopupOpened(const Popup& popup);
    void OnFocusChanged(const Popup& popup);
    void OnPopupUIReady(const Popup& popup);
    Engine::Routine CompleteNameStep();

    GameManager& _game;
};

}  // namespace Velmora
