#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

class EnergyMeter;
class NumberNotificationBadge;

/// Who the player is and what they have, kept up to date while it is shown. Every piece is optional: `widgets/TopHud`
/// has them all, `widgets/Wallet` only the currencies.
class TopHud final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TopHud>& type);

    /// Where a screen may put the chat ticker.
    Handle<Engine::SceneObject> ChatTickerPosition;

    void UpdatePlayer();
    void UpdateCurrencies();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnSettingsButtonClick();

    Handle<Engine::Label> _playerName;
    Handle<Engine::Label> _playerLevel;
    Handle<Engine::Image> _playerXpBar;
    Handle<Engine::Label> _cashAmount;
    Handle<Engine::Label> _goldAmount;
    Handle<EnergyMeter> _energyMeter;
    Handle<NumberNotificationBadge> _settingsNotification;
};

}  // namespace Velmora
