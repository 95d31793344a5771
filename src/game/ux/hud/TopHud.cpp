/*
 * Fills in the player's name, level, XP bar, currencies, energy and settings badge. OnEnable draws
 * everything once and then subscribes, so that later changes of XP, currency or support messages
 * redraw just their own part; OnDisable takes the subscriptions back. Each widget is tested before
 * use, because a layout may leave it out.
 */
#include "game/ux/hud/TopHud.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/shell/popups/SettingsPopup.h"
#include "game/shell/services/SupportDesk.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/EnergyMeter.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

using Model::CurrencyType;

DESCRIBE(TopHud) {
    type.Base<Component>()
        .FIELDS(ChatTickerPosition, _playerName, _playerLevel, _playerXpBar)
        .FIELDS(_cashAmount, _goldAmount, _energyMeter, _settingsNotification)
        .HANDLERS(OnSettingsButtonClick);
}

void TopHud::OnEnable() {
    // Without the model nothing is drawn or subscribed, not even the support badge, until the next
    // time it is enabled.
    if (!Game().VelmoraModel) return;
    const Model::VelmoraModel& root = *Game().VelmoraModel;

    UpdatePlayer();
    UpdateCurrencies();
    if (_energyMeter) _energyMeter->Init(root.Cashier);
    root.Player->OnXPChanged.Add(this, [this](int32_t, int32_t) { UpdatePlayer(); });
    root.Cashier->OnCurrencyChange.Add(this, [this](int32_t, CurrencyType) { UpdateCurrencies(); });

    // The handler uses the badge without testing it, so it is added only where there is a badge.
    // The first Init shows what was unread before this was enabled.
    if (const auto support = SupportDeskCallback::Existing(); support && _settingsNotification) {
        _settingsNotification->Init(support->NumberNotifications);
        support->OnMessageReceived.Add(this, [this](int32_t unread) { _settingsNotification->Init(unread); });
    }
}

void TopHud::OnDisable() {
    // The game and the support desk are tested separately, so that one being gone does not keep
    // the other's handler from being removed.
    if (const auto game = GameManager::Existing(); game && game->VelmoraModel) {
        game->VelmoraModel->Player->OnXPChanged.RemoveAll(this);
        game->VelmoraModel->Cashier->OnCurrencyChange.RemoveAll(this);
    }
    if (const auto support = SupportDeskCallback::Existing()) support->OnMessageReceived.RemoveAll(this);
}

void TopHud::UpdatePlayer() {
    const Model::PlayerModel& player = *Game().VelmoraModel->Player;
    if (_playerName) _playerName->SetText(player.GetFullName());
    if (_playerLevel) _playerLevel->SetText(ToText(player.Level));
    if (_playerXpBar) {
        // The last level requires nothing.
        const int32_t required = Model::PlayerLevelFeatures::GetXpRequiredForLevelup(Game().Content(), player.Level);
        // With 150 of 600 XP the bar fills to 0.25. A requirement of 0 gives a full bar instead of
        // a division by zero.
        _playerXpBar->SetFillAmount(required > 0 ? float(player.CurrentLevelXP) / float(required) : 1);
    }
}

void TopHud::UpdateCurrencies() {
    const Model::CashierModel& cashier = *Game().VelmoraModel->Cashier;
    if (_cashAmount) _cashAmount->SetText(ToText(cashier.GetCurrencyAmount(CurrencyType::Cash, 0)));
    // The gold label shows the currency that the model calls Diamonds.
    if (_goldAmount) _goldAmount->SetText(ToText(cashier.GetCurrencyAmount(CurrencyType::Diamonds, 0)));
}

void TopHud::OnSettingsButtonClick() {
    OpenOnTop<SettingsPopup>();
}

}  // namespace Velmora
