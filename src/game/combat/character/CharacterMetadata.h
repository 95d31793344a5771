#pragma once

#include "game/combat/character/Item.h"
#include "runtime/AssetHolder.h"

namespace Velmora {

/// The props that any character can be asked to hold, a pair for each type of item.
class CharacterDefaultItems final : public Kestrix::Sdk::Core::AssetHolder<CharacterDefaultItems> {
public:
    static void Describe(TypeBuilder<CharacterDefaultItems>& type);

    List<ItemPair> DefaultItems;
};

/// What one character model holds, and which of its animation events are its own.
class CharacterMetadata final : public Engine::DataAsset {
public:
    /// Takes the place of the whole default pair of the type `RightItemTypeOverride`.
    struct EquipmentOverride {
        static void Describe(TypeBuilder<EquipmentOverride>& type);

        bool Applies() const;

        /// The author's label.
        std::string Id;
        Handle<CharacterItem> RightItem;
        Item::Types RightItemTypeOverride = Item::Types::Undefined;
        Handle<CharacterItem> LeftItem;
        Item::Types LeftItemTypeOverride = Item::Types::Undefined;
    };

    static void Describe(TypeBuilder<CharacterMetadata>& type);

    /// The default props with this character's replacements.
    OrderedMap<Item::Types, ItemPair> CharacterItems() const;

    std::string Bodytype = "Male-M";
    /// Held in the streets, and in battle.
    ItemPair LocationItems;
    ItemPair CombatItems;
    Core::AnimationEventTypeData::EventGroup AnimEventOverride;

private:
    List<EquipmentOverride> _combatItemOverride;
};

}  // namespace Velmora
