#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CharacterModel;
class MemoryModel;
}  // namespace Model

class MemoryPolaroid;
class RarityHelper;

/// One memory with its story. Here it is strengthened, which is paid for and may fail, or taken off its character.
/// It opens over the roster, which has loaded the inventories.
class MemoryEditingPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<MemoryEditingPopup>& type);

    /// Without a character for a memory of the inventory.
    void Init(Shared<Model::MemoryModel> memory, Shared<Model::CharacterModel> characterWithMemory);

private:
    void ShowMemory();
    void ShowUpgrade();
    void ShowCash();
    /// Of the upgrade button's three.
    void ShowOnlyLabel(const Handle<Engine::Label>& shown);
    Engine::Routine UpgradeMemory();

    void OnUpgradeButtonClicked();
    void OnRemoveClicked();
    void OnCloseClicked();

    Handle<MemoryPolaroid> _polaroid;
    Handle<RarityHelper> _memoryRarity;
    Handle<Engine::Label> _memoryNameText;
    Handle<Engine::Label> _memoryTagText;
    Handle<Engine::Label> _memoryStoryText;
    Handle<Engine::Label> _memoryLevelText;
    Handle<Engine::Label> _memoryEffectText;
    Handle<Engine::Label> _memoryUpgradedEffectText;
    List<Handle<Engine::SceneObject>> _canUpgradeRoots;
    Handle<Engine::Label> _currencyAmountText;
    Handle<Engine::Label> _upgradeCostText;
    Handle<Engine::Button> _upgradeButton;
    Handle<Engine::Label> _upgradeButtonText;
    Handle<Engine::Label> _upgradeButtonTextSuccessful;
    Handle<Engine::Label> _upgradeButtonTextFailed;
    Handle<Engine::Button> _removeButton;
    Handle<Engine::Button> _closeButton;

    Shared<Model::MemoryModel> _memory;
    Shared<Model::CharacterModel> _characterWithMemory;
    bool _upgrading = false;
};

}  // namespace Velmora
