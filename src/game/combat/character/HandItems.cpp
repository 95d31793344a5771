/*
 * Copies a character's items into its hands, then switches the copies on and off. Stance equipment
 * and props are kept apart: `ShowStance` touches only the former, and `ShowProps` only the latter,
 * giving way to hands that the stance fills. Materials of all copies gather in one list for fades
 * and shader changes.
 */
#include "game/combat/character/HandItems.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "game/combat/character/CharacterMetadata.h"

namespace Velmora {
namespace {

using namespace Engine;

void Show(const ItemPair& pair, bool right, bool left) {
    if (pair.RightHandItem) pair.RightHandItem->Owner().SetActive(right);
    if (pair.LeftHandItem) pair.LeftHandItem->Owner().SetActive(left);
}

}  // namespace

void HandItems::InstantiateItems(const CharacterMetadata& metadata, SceneObject& rightHand, SceneObject& leftHand,
                                 int layer) {
    for (const auto& [type, pair] : metadata.CharacterItems())
        _items.Add(type, InstantiatePair(pair, rightHand, leftHand, layer));
}

void HandItems::InstantiateEquipment(const CharacterMetadata& metadata, SceneObject& rightHand, SceneObject& leftHand,
                                     int layer) {
    _combatItems = InstantiatePair(metadata.CombatItems, rightHand, leftHand, layer);
    _locationItems = InstantiatePair(metadata.LocationItems, rightHand, leftHand, layer);
}

ItemPair HandItems::InstantiatePair(const ItemPair& pair, SceneObject& rightHand, SceneObject& leftHand, int layer) {
    return {InstantiateItem(pair.RightHandItem, rightHand, layer), InstantiateItem(pair.LeftHandItem, leftHand, layer)};
}

Handle<CharacterItem> HandItems::InstantiateItem(const Handle<CharacterItem>& original, SceneObject& hand, int layer) {
    // An empty slot stays empty, which is how `ShowProps` later recognises a free hand.
    if (!original) return {};
    const Handle<CharacterItem> item = Instantiate(original, &hand);
    item->Owner().SetLayerRecursively(layer);
    // Places the copy at the hand's origin without rotation, but keeps its own scale.
    item->Owner().SetLocalPose({}, {}, item->Owner().LocalScale());
    if (item->Renderer) _weaponMaterials.AddRange(item->Renderer->Materials());
    return item;
}

const ItemPair& HandItems::ShowStance(bool isCombat) {
    Show(_combatItems, isCombat, isCombat);
    Show(_locationItems, !isCombat, !isCombat);
    return isCombat ? _combatItems : _locationItems;
}

void HandItems::ShowProps(Item::Types type, bool isCombat) {
    const ItemPair& held = isCombat ? _combatItems : _locationItems;
    for (const auto& [each, pair] : _items) {
        // If the stance fills only the right hand, asking for `Phone` shows just the left item of
        // that pair. `Undefined` shows nothing, even if the table has an entry for it.
        const bool wanted = each == type && type != Item::Types::Undefined;
        Show(pair, wanted && !held.RightHandItem, wanted && !held.LeftHandItem);
    }
}

}  // namespace Velmora
