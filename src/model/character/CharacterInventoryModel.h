#pragma once

#include "model/character/CharacterModel.h"

namespace Velmora::Model {

/// The roster.
class CharacterInventoryModel : public InventoryModel<CharacterModel>, public IAnalyzable {
public:
    /// Whether a character other than `refId` has that id and at least that rarity.
    bool HasDuplicate(const std::string& id, int32_t rarity, int64_t refId = 0) const;

    /// The characters in the order of their ids. Throws for one that is not here.
    List<Shared<CharacterModel>> GetTeam(const List<int64_t>& refIds) const;

    std::string ToString() const;

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<CharacterInventoryModel>& type);
};

}  // namespace Velmora::Model
