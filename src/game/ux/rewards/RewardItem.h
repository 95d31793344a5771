#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora::Model {
class CharacterModel;
class MemoryModel;
class RewardItem;
class XpItemModel;
}  // namespace Velmora::Model

namespace Velmora {

class CharacterRosterItem;
class MemoryPolaroid;
class RarityHelper;
class UIAnimationBase;

namespace UX::Popup {

/// One thing won, as a square tile that explains itself when pressed. `widgets/RewardItem` is one, of any size.
class RewardItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RewardItem>& type);

    Handle<UIAnimationBase> IntroAnim;
    Handle<UIAnimationBase> OutroAnim;
    /// The inventory item shown, if it is one.
    Shared<Model::XpItemModel> XpItemModel;

    void Init(Shared<Model::RewardItem> rewardItem);
    /// A press goes to the callback alone, and without one it does nothing.
    void Init(Shared<Model::XpItemModel> xpItemModel, Action<RewardItem&> inventoryXpItemSelected);
    void InitEvolution(const std::string& id, int32_t amount, int32_t rarity);
    void UpdateVisuals();
    void Clear();

    /// Dims what the player cannot have yet.
    void SetAvailability(bool active);
    /// Kept for the screens that pick among these.
    bool Selected = false;

private:
    void OnClicked();
    std::string TooltipText() const;
    /// Only a currency's look, and a reward yet to be drawn, have a name.
    void ShowTile(Optional<std::string> name, Optional<int32_t> amount, int32_t rarity);
    void ShowCharacter(const Shared<Model::CharacterModel>& character);
    void ShowMemory(const Shared<Model::MemoryModel>& memory);

    Handle<Engine::SceneObject> _tile;
    Handle<Engine::SceneObject> _cardContainer;
    Handle<Engine::Image> _frame;
    Handle<Engine::Image> _rewardIcon;
    Handle<Engine::Label> _rewardName;
    Handle<Engine::Label> _rewardAmount;
    Handle<RarityHelper> _rarity;
    Handle<Engine::SceneObject> _rewardUnavailableBG;
    Handle<CharacterRosterItem> _characterTemplate;
    Handle<MemoryPolaroid> _memoryTemplate;

    Shared<Model::RewardItem> _rewardItem;
    Action<RewardItem&> _onSelected;
};

}  // namespace UX::Popup

}  // namespace Velmora
