#pragma once

#include "game/combat/character/Item.h"

namespace Engine {
class Material;
}

namespace Velmora {

class CharacterMetadata;

/// One character's copies of everything that it may hold. They are made once, and then only shown and hidden.
class HandItems {
public:
    /// The props, by type.
    void InstantiateItems(const CharacterMetadata& metadata, Engine::SceneObject& rightHand,
                          Engine::SceneObject& leftHand, int layer);
    /// What it holds in battle and in the street.
    void InstantiateEquipment(const CharacterMetadata& metadata, Engine::SceneObject& rightHand,
                              Engine::SceneObject& leftHand, int layer);

    /// Returns what the hands now hold.
    const ItemPair& ShowStance(bool isCombat);
    /// Shows the props of that type in the hands that the stance leaves free, and hides all others.
    void ShowProps(Item::Types type, bool isCombat);

    const List<Shared<Engine::Material>>& Materials() const { return _weaponMaterials; }

private:
    ItemPair InstantiatePair(const ItemPair& pair, Engine::SceneObject& rightHand, Engine::SceneObject& leftHand,
                             int layer);
    Handle<CharacterItem> InstantiateItem(const Handle<CharacterItem>& original, Engine::SceneObject& hand, int layer);

    OrderedMap<Item::Types, ItemPair> _items;
    ItemPair _combatItems;
    ItemPair _locationItems;
    List<Shared<Engine::Material>> _weaponMaterials;
};

}  // namespace Velmora
