/*
 * Defines an item that carries nothing but its id, and an inventory of such items.
 */
#pragma once

#include "model/inventory/InventoryModel.h"

namespace Velmora::Model {

/// An item that gives a character experience.
class XpItemModel : public Model, public IInventoryItem, public IAnalyzable {
public:
    OptionalText Id;

    std::string GetId() const override { return Id; }

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<XpItemModel>& type);
};

// Storage and item handling come from the template; this class adds only the analytics view and
// its type description.
class XpItemInventoryModel : public InventoryModel<XpItemModel>, public IAnalyzable {
public:
    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<XpItemInventoryModel>& type);
};

}  // namespace Velmora::Model
