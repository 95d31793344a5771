/*
 * Describes the fields of both shop layouts to the type system. In each layout pages hold products
 * and products hold price steps, and the products of both build on ShopProductTerms.
 */
#include "model/shop/ShopConfig.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(PurchaseStepV2) {
    // The numbered fields belong together by number: Pulls2 counts the pulls of Box2. The lists
    // built from them are derived and not described.
    type.FIELDS(CurrencyType, Cost, BadgeLocalizationKeys1, BadgeLocalizationKeys2, BadgeLocalizationKeys3,
                BadgeLocalizationKeys4, BadgeLocalizationKeys5, Box1, Box2, Box3, Box4, Box5, Pulls1, Pulls2, Pulls3,
                Pulls4, Pulls5);
}

DESCRIBE(ShopProductImageV2) {
    type.FIELDS(ShopColumnBackgroundImage);
}

DESCRIBE(ShopProductTerms) {
    // Abstract, because the terms serve only as the base of the two product types.
    type.Abstract().FIELDS(ShopProductDefinitionId, PurchaseLimit, StartTime, EndTime, ReoccurenceTimeSeconds,
                           TemplateId, ShowTimer, ShowSoldOutTimer, DirectBuy);
}

DESCRIBE(ShopProductDefinitionV2) {
    type.Base<ShopProductTerms>().FIELDS(PurchaseSteps, HalfHeight, Featured, ImageSet);
}

DESCRIBE(ShopPageDefinitionV2) {
    type.FIELDS(ShopPageDefinitionId, ShopProducts);
}

DESCRIBE(ShopConfigV2) {
    // ShopPages is inherited from ShopCatalogue, which has no description of its own, so it is
    // listed here.
    type.FIELDS(ShopPages);
}

DESCRIBE(BoxDefinition) {
    type.FIELDS(GachaBoxId, AmountOfPulls);
}

DESCRIBE(PurchaseStep) {
    // Here the boxes form a list of any length, unlike the five slots of PurchaseStepV2.
    type.FIELDS(CurrencyType, Cost, Boxes);
}

DESCRIBE(ShopProductDefinition) {
    type.Base<ShopProductTerms>().FIELDS(PurchaseSteps, PositionX, PositionY, SizeX, SizeY, AdImageUrl,
                                         DescriptionImageUrl);
}

DESCRIBE(ShopPageDefinition) {
    type.FIELDS(ShopPageDefinitionId, OrderNumber, TemplateId, ShopProducts);
}

DESCRIBE(ShopConfig) {
    type.FIELDS(ShopPages);
}

}  // namespace Velmora::Model
