#pragma once

#include "engine/scene/Component.h"
#include "model/shop/ShopConfig.h"
#include "model/shop/ShopModel.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
struct GachaBox;
class RewardItem;
}  // namespace Model

class ShopPurchasePopup;
class UIButton;

/// The tile of one product, in the shop or among the gachas: it knows whether the product can be bought and until when,
/// and buys it. Subclasses draw it.
class ShopProductItemBase : public Engine::Component {
public:
    using RewardEntries = List<Shared<Model::RewardEntry>>;

    static void Describe(TypeBuilder<ShopProductItemBase>& type);

    /// What a row of a box stands for, to be shown and not given.
    static List<Shared<Model::RewardItem>> GetRewardForBox(const Model::GachaBox& box);

    virtual void Init(Shared<Model::ShopProductDefinitionV2> definition, Shared<Model::ShopItemModel> item,
                      Shared<Model::ShopModel> shopModel);

    const Shared<Model::ShopProductDefinitionV2>& Definition() const { return _definition; }
    const Shared<Model::ShopItemModel>& Item() const { return _item; }
    Model::ItemAvailability CurrentAvailability() const;

    /// Draws the product as it is available now.
    void UpdateVisualization();

    /// Milliseconds until the offer begins, ends or comes back; negative when nothing is awaited. The tile redraws
    /// itself when that moment has changed its availability.
    int64_t GetCountDown();

    /// With the result popup, if this kind of tile uses it. Does nothing when the product cannot be bought.
    void BuyItem();

    /// Pays, redraws the tile and gives what the purchase left in the ledger: none when it was refused.
    Optional<RewardEntries> Purchase();

protected:
    virtual std::string AnalyticsTag() const { return "Shop_"; }
    virtual void Draw(Model::ItemAvailability availability) = 0;
    virtual void ShowRewards(const RewardEntries& rewardEntries);
    virtual void ShowDetails();
    virtual bool UseProcessingPopup() const { return true; }

    /// From 1.
    int32_t StepNumber() const;

    Shared<Model::ShopProductDefinitionV2> _definition;
    Shared<Model::ShopItemModel> _item;

private:
    void OnClicked();
    void StartPurchase();
    int64_t CountDownTarget(int64_t now) const;

    Model::ItemAvailability _availability{};
    Handle<UIButton> _button;
    int64_t _countDownTarget = 0;
    Shared<Model::ShopModel> _shopModel;
    Handle<ShopPurchasePopup> _processingPopup;
};

/// Shows a timer only while there is time left.
void ShowCountDown(Engine::SceneObject& timerRoot, Engine::Label& timerText, int64_t milliseconds);

}  // namespace Velmora
