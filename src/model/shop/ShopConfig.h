#pragma once

#include "model/Sdk.h"
#include "model/economy/EconomyTypes.h"

// What is on sale. The game reads only the second layout; the service still delivers the first.

namespace Velmora::Model {

/// One price of a product, with the boxes that a purchase at that price pulls.
struct PurchaseStepV2 {
    enum CurrencyType CurrencyType = CurrencyType::None;
    int32_t Cost = 0;
    OptionalText BadgeLocalizationKeys1, BadgeLocalizationKeys2, BadgeLocalizationKeys3, BadgeLocalizationKeys4,
        BadgeLocalizationKeys5;
    OptionalText Box1, Box2, Box3, Box4, Box5;
    int32_t Pulls1 = 0, Pulls2 = 0, Pulls3 = 0, Pulls4 = 0, Pulls5 = 0;

    // Always five entries, the empty ones included.
    List<std::string> BadgeLocalizationKeys() const {
        return {BadgeLocalizationKeys1, BadgeLocalizationKeys2, BadgeLocalizationKeys3, BadgeLocalizationKeys4,
                BadgeLocalizationKeys5};
    }
    List<std::string> Boxes() const { return {Box1, Box2, Box3, Box4, Box5}; }
    List<int32_t> Pulls() const { return {Pulls1, Pulls2, Pulls3, Pulls4, Pulls5}; }

    static void Describe(TypeBuilder<PurchaseStepV2>& type);
};

struct ShopProductImageV2 {
    OptionalText ShopColumnBackgroundImage;

    static void Describe(TypeBuilder<ShopProductImageV2>& type);
};

/// What the products of both layouts have in common.
struct ShopProductTerms {
    OptionalText ShopProductDefinitionId;
    /// Below 1 for no limit.
    int32_t PurchaseLimit = 1;
    /// The first and the last moment of sale.
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    /// One purchase is allowed in each period of this length since `StartTime`; 0 does not pace them.
    int32_t ReoccurenceTimeSeconds = 0;
    OptionalText TemplateId;
    bool ShowTimer = false;
    /// The card stays, counting down, while the next purchase waits for its period.
    bool ShowSoldOutTimer = false;
    /// A tap on the card buys without showing the details.
    bool DirectBuy = false;

    static void Describe(TypeBuilder<ShopProductTerms>& type);
};

struct ShopProductDefinitionV2 : ShopProductTerms {
    /// For the first purchase, the second, and so on. Without a limit the last one repeats.
    List<Shared<PurchaseStepV2>> PurchaseSteps;
    bool HalfHeight = false;
    bool Featured = false;
    Shared<ShopProductImageV2> ImageSet;

    static void Describe(TypeBuilder<ShopProductDefinitionV2>& type);
};

struct ShopPageDefinitionV2 {
    OptionalText ShopPageDefinitionId;
    List<Shared<ShopProductDefinitionV2>> ShopProducts;

    static void Describe(TypeBuilder<ShopPageDefinitionV2>& type);
};

/// The pages of either layout.
template <class Page>
struct ShopCatalogue {
    List<Shared<Page>> ShopPages;

    auto GetAllProducts() const {
        decltype(Page::ShopProducts) products;
        for (const auto& page : ShopPages) products.AddRange(page->ShopProducts);
        return products;
    }
    /// The first with that id, or empty.
    auto GetProductById(std::string_view id) const {
        return GetAllProducts().Find([id](const auto& product) { return product->ShopProductDefinitionId == id; });
    }
};

struct ShopConfigV2 : ShopCatalogue<ShopPageDefinitionV2> {
    static std::string Path() { return "ShopConfigV2"; }

    static void Describe(TypeBuilder<ShopConfigV2>& type);
};

struct BoxDefinition {
    OptionalText GachaBoxId = "GachaBox_Standard";
    int32_t AmountOfPulls = 1;

    static void Describe(TypeBuilder<BoxDefinition>& type);
};

struct PurchaseStep {
    enum CurrencyType CurrencyType = CurrencyType::None;
    int32_t Cost = 0;
    List<BoxDefinition> Boxes;

    static void Describe(TypeBuilder<PurchaseStep>& type);
};

struct ShopProductDefinition : ShopProductTerms {
    List<PurchaseStep> PurchaseSteps;
    int32_t PositionX = 0;
    int32_t PositionY = 0;
    int32_t SizeX = 0;
    int32_t SizeY = 0;
    OptionalText AdImageUrl;
    OptionalText DescriptionImageUrl;

    static void Describe(TypeBuilder<ShopProductDefinition>& type);
};

struct ShopPageDefinition {
    OptionalText ShopPageDefinitionId;
    int32_t OrderNumber = 0;
    OptionalText TemplateId;
    List<Shared<ShopProductDefinition>> ShopProducts;

    static void Describe(TypeBuilder<ShopPageDefinition>& type);
};

struct ShopConfig : ShopCatalogue<ShopPageDefinition> {
    static void Describe(TypeBuilder<ShopConfig>& type);
};

}  // namespace Velmora::Model
