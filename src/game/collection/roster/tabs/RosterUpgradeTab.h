#pragma once

#include "game/collection/roster/tabs/RosterTab.h"
#include "service/commands/Refusal.h"

namespace Engine {
class Button;
}

namespace Velmora {

namespace UX::Popup {
class RewardItem;
}

/// Training: up to five experience items are picked from the inventory and fed to the character, for cash.
class RosterUpgradeTab final : public RosterTab {
public:
    static void Describe(TypeBuilder<RosterUpgradeTab>& type);

private:
    using Tile = UX::Popup::RewardItem;

    void Refresh() override;
    void InventoryXpItemSelected(Tile& item);
    /// The selected items bring the character to the maximum level (or it is there): no further item is taken.
    bool ReachesMaxLevel() const;
    int32_t UpgradeCost() const;
    /// Of the upgrade with the selected items.
    std::optional<Lumo::Sdk::Refusal> Refusal() const;
    void ShowCost();
    Engine::Routine WaitForAFrameAndCheckForFTUE();
    void UpgradeCharacter();

    Handle<Tile> _xpItemTemplate;
    Handle<Engine::SceneObject> _xpInventoryContainer;
    Handle<Engine::SceneObject> _selectedXpItemsContainer;
    Handle<Engine::Label> _upgradeCostText;
    /// Of the sum, which is hidden with the currency's icon at the top level.
    Handle<Engine::SceneObject> _upgradeCostCaption;
    Handle<Engine::SceneObject> _upgradeCostIcon;
    Handle<Engine::Button> _upgradeButton;
    Engine::Color _canAffordText;
    Engine::Color _cantAffordText;

    List<Handle<Tile>> _xpItems;
    /// Those of them that are picked, in that order.
    List<Handle<Tile>> _selectedXpItems;
};

}  // namespace Velmora
