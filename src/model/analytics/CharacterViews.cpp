/*
 * Turns characters, memories, XP items, evolution materials and their containers into analytics
 * records. A model's GetAnalyticsView wraps the model in a view, whose constructor does nothing
 * but register keys with functions that read their values. The base class runs those functions
 * later, in the order of registration, for a full report or for a comparison with an earlier copy.
 * Keys are the view's prefix and the name, as in Character_Level, so changing either changes what
 * is reported.
 */
#include "model/analytics/ModelView.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {
namespace {

// A snapshot is this view's only key, which leaves nothing to compare: a character that joins the
// inventory shows in the next full report and not as a change. The other containers below work the
// same way.
struct CharacterInventoryModelAnalytics : ModelView<CharacterInventoryModel> {
    explicit CharacterInventoryModelAnalytics(CharacterInventoryModel& model) : ModelView(model, "CharacterInventory") {
        Snapshot("Character_RefIds", RefIds(&CharacterInventoryModel::Inventory));
    }
};

struct CharacterModelAnalytics : ModelView<CharacterModel> {
    explicit CharacterModelAnalytics(CharacterModel& model) : ModelView(model, "Character") {
        RefIdAndId();
        // Level, XP and rarity are read through Progression, which must be set. The earlier copy
        // shares that object, so the comparison sees a difference once Progression itself has been
        // replaced.
        Counter("Level", [](const CharacterModel& m) { return m.Progression->Level; });
        Counter("Xp", [](const CharacterModel& m) { return m.Progression->CurrentLevelXP; });
        Field("Rarity", [](const CharacterModel& m) { return m.Progression->Rarity; });
        // Tells a character without a container, which gives null, from one whose slots are all
        // empty, which gives an empty text. Memories 12 and 34 give "12;34;".
        Field("Memory_RefIds", [](const CharacterModel& m) -> OptionalText {
            if (!m.MemoryContainer) return nullptr;
            return ListOf(m.MemoryContainer->MemorySlots, &MemoryModel::RefId);
        });
        Field("IsLoaned", &CharacterModel::IsLoaned);
        // The class is a computed stat, so it takes the final value, as a whole number. Null while
        // the stats are not there.
        Field("Alignment", [](const CharacterModel& m) -> OptionalText {
            if (!m.StatsModel || !m.StatsModel->Stats) return nullptr;
            return ToText(m.StatsModel->Stats->CharacterClass.FinalValue().ToInt32());
        });
    }
};

struct MemoryInventoryModelAnalytics : ModelView<MemoryInventoryModel> {
    explicit MemoryInventoryModelAnalytics(MemoryInventoryModel& model) : ModelView(model, "MemoryInventory") {
        Snapshot("Memory_RefIds", RefIds(&MemoryInventoryModel::Inventory));
    }
};

struct MemoryModelAnalytics : ModelView<MemoryModel> {
    explicit MemoryModelAnalytics(MemoryModel& model) : ModelView(model, "Memory") {
        // Both keys close a change report in this order, Id and then RefId. They are not compared
        // themselves, so a new value in either one starts no report.
        Identity("Id", &MemoryModel::Id);
        Identity("RefId", &MemoryModel::RefId);
        Counter("Level", &MemoryModel::Level);
        Field("Rarity", &MemoryModel::Rarity);
        Field("Slot", &MemoryModel::Slot);
    }
};

struct XpItemInventoryModelAnalytics : ModelView<XpItemInventoryModel> {
    explicit XpItemInventoryModelAnalytics(XpItemInventoryModel& model) : ModelView(model, "XpItemInventory") {
        Snapshot("XpItem_RefIds", RefIds(&XpItemInventoryModel::Inventory));
    }
};

struct XpItemModelAnalytics : ModelView<XpItemModel> {
    explicit XpItemModelAnalytics(XpItemModel& model) : ModelView(model, "XpItem") {
        // Here only the reference id identifies the item. Id is an ordinary field, compared like
        // the others and left out of a change report unless it changed.
        Identity("RefId", &XpItemModel::RefId);
        Field("Id", &XpItemModel::Id);
    }
};

struct EvolutionMaterialContainerModelAnalytics : ModelView<EvolutionMaterialContainerModel> {
    explicit EvolutionMaterialContainerModelAnalytics(EvolutionMaterialContainerModel& model)
        : ModelView(model, "EvolutionMaterialContainer") {
        Snapshot("EvolutionMaterial_RefIds", RefIds(&EvolutionMaterialContainerModel::Materials));
    }
};

struct EvolutionMaterialModelAnalytics : ModelView<EvolutionMaterialModel> {
    explicit EvolutionMaterialModelAnalytics(EvolutionMaterialModel& model) : ModelView(model, "EvolutionMaterial") {
        RefIdAndId();
        Counter("Amount", &EvolutionMaterialModel::Amount);
    }
};

}  // namespace

// Each call makes a new view, with key lists of its own. The view types stay private to this file,
// and callers see just the interface.
Shared<IEmitsRecords> CharacterInventoryModel::GetAnalyticsView() {
    return New<CharacterInventoryModelAnalytics>(*this);
}

Shared<IEmitsRecords> CharacterModel::GetAnalyticsView() {
    return New<CharacterModelAnalytics>(*this);
}

Shared<IEmitsRecords> MemoryInventoryModel::GetAnalyticsView() {
    return New<MemoryInventoryModelAnalytics>(*this);
}

Shared<IEmitsRecords> MemoryModel::GetAnalyticsView() {
    return New<MemoryModelAnalytics>(*this);
}

Shared<IEmitsRecords> XpItemInventoryModel::GetAnalyticsView() {
    return New<XpItemInventoryModelAnalytics>(*this);
}

Shared<IEmitsRecords> XpItemModel::GetAnalyticsView() {
    return New<XpItemModelAnalytics>(*this);
}

Shared<IEmitsRecords> EvolutionMaterialContainerModel::GetAnalyticsView() {
    return New<EvolutionMaterialContainerModelAnalytics>(*this);
}

Shared<IEmitsRecords> EvolutionMaterialModel::GetAnalyticsView() {
    return New<EvolutionMaterialModelAnalytics>(*this);
}

}  // namespace Velmora::Model
