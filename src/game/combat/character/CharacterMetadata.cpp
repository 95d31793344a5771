/*
 * Builds a character's table of props by type, from the shared defaults first and its own
 * overrides second, so that an override wins.
 */
#include "game/combat/character/CharacterMetadata.h"

#include "core/types/Describe.h"

namespace Velmora {
namespace {

using enum Item::Types;

// The right hand decides; the left counts only when the right is empty.
Item::Types TypeOf(const ItemPair& pair) {
    const Handle<CharacterItem>& item = pair.RightHandItem ? pair.RightHandItem : pair.LeftHandItem;
    return item ? item->Type : Undefined;
}

}  // namespace

DESCRIBE(CharacterDefaultItems) {
    type.Base<AssetHolder>().FIELDS(DefaultItems);
}

DESCRIBE(CharacterMetadata::EquipmentOverride) {
    type.FIELDS(Id, RightItem, RightItemTypeOverride, LeftItem, LeftItemTypeOverride);
}

DESCRIBE(CharacterMetadata) {
    type.Base<DataAsset>().FIELDS(Bodytype, LocationItems, CombatItems, _combatItemOverride, AnimEventOverride);
}

// A type set for the right is enough, even without items. Otherwise a right item decides alone,
// and the left is consulted only if there is none.
bool CharacterMetadata::EquipmentOverride::Applies() const {
    if (RightItemTypeOverride != Undefined) return true;
    if (RightItem) return RightItem->Type != Undefined;
    return LeftItem && (LeftItemTypeOverride != Undefined || LeftItem->Type != Undefined);
}

OrderedMap<Item::Types, ItemPair> CharacterMetadata::CharacterItems() const {
    OrderedMap<Item::Types, ItemPair> items;
    if (const auto defaults = CharacterDefaultItems::Instance()) {
        for (const ItemPair& pair : defaults->DefaultItems) items.TryAdd(TypeOf(pair), pair);
    }
    for (const EquipmentOverride& entry : _combatItemOverride) {
        // Replaces both hands: a `Phone` override with only a right item leaves the left empty.
        if (entry.Applies()) items.Set(entry.RightItemTypeOverride, {entry.RightItem, entry.LeftItem});
    }
    return items;
}

}  // namespace Velmora
