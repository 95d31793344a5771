#pragma once

#include "engine/routines/Wait.h"
#include "game/ux/Popups.h"

namespace Engine {
class Animator;
}

namespace Velmora {

namespace Model {
class RewardEntry;
class ShopItemModel;
class ShopModel;
struct ShopConfigV2;
struct ShopProductDefinitionV2;
}  // namespace Model

class GachaRevealPopup;

/// The recruiting screen: the gachas of the shop's configuration, listed over the reveal popup's stage.
class GachaSelectionPopup final : public PopupBase {
public:
    static void Describe(TypeBuilder<GachaSelectionPopup>& type);

    void Init(const Model::ShopConfigV2& config, Handle<GachaRevealPopup> revealPopup);

    /// Shows the characters of a pull one by one, the best last and with the other items, and then grants them all.
    void Reveal(List<Shared<Model::RewardEntry>> entries);

    void OnOpen() override;

private:
    void UpdateGachaList();
    void InstantiateGachaProduct(const Shared<Model::ShopProductDefinitionV2>& product,
                                 const Shared<Model::ShopItemModel>& item);
    Engine::Routine ResolveRewards(List<Shared<Model::RewardEntry>> entries);
    Engine::Routine ShowRewards(List<Shared<Model::RewardEntry>> entries);
    Engine::Wait ReturnToSelection() const;
    void OnButtonCloseClick();

    Handle<Engine::SceneObject> _gachaProductsRoot;
    Handle<Engine::Animator> _animator;
    std::string _gachaPageName = "Gacha";

    Handle<GachaRevealPopup> _revealPopup;
    List<Shared<Model::ShopProductDefinitionV2>> _products;
    Shared<Model::ShopModel> _shopModel;
};

}  // namespace Velmora
