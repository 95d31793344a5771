/*
 * Describes the item by its id alone, and the inventory by its base alone.
 */
#include "model/character/XpItemModel.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(XpItemModel) {
    type.Base<Model>().FIELDS(Id);
}

DESCRIBE(XpItemInventoryModel) {
    type.Base<InventoryModel<XpItemModel>>();
}

}  // namespace Velmora::Model
