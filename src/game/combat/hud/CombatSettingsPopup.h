#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Toggle;
}

namespace Velmora::UX::Popup {

/// The pause menu. The battle stands still while it is open.
class CombatSettingsPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<CombatSettingsPopup>& type);

    void OnOpen() override;
    void OnClose() override;

private:
    void ToggleMusicClick(bool on);
    void ToggleEffectsClick(bool on);
    void ButtonForfeitClicked();
    /// Unless the battle has been decided while the question was open.
    void Forfeit();

    Handle<Engine::Toggle> _musicToggle;
    Handle<Engine::Toggle> _effectsToggle;
};

}  // namespace Velmora::UX::Popup
