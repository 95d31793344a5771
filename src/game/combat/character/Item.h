#pragma once

#include "engine/scene/Component.h"
#include "game/combat/events/AnimationEventTypeData.h"

namespace Engine {
class Renderer;
}

namespace Velmora {

class Item : public Engine::Component {
public:
    /// State machines read these numbers, as "ItemId".
    enum class Types { Undefined, Equipment, Drink, Smoke, Photo, Phone, Magazine = 50, WeaponOne = 100, WeaponTwo };

    static void Describe(TypeBuilder<Item>& type);
};

ENUM_NAMES(Item::Types, Undefined, Equipment, Drink, Smoke, Photo, Phone, Magazine, WeaponOne, WeaponTwo);

/// On the root of something that a character holds.
class CharacterItem final : public Item {
public:
    /// The type of the animation events of all items.
    static constexpr const char* TypeId = "Itemtype";

    static void Describe(TypeBuilder<CharacterItem>& type);

    /// The group that it plays this animation event from.
    const std::string& GroupOf(const std::string& eventId) const;

    Types Type = Types::Undefined;
    /// Where the effects of its events appear.
    Handle<Engine::SceneObject> EffectTransform;
    /// Fades, and changes shader, with the character.
    Handle<Engine::Renderer> Renderer;

private:
    void OnCreate() override;

    std::string _name;
    /// Names the overrides of an item without a name.
    std::string _weapontype = "Default";
    std::string _animEventType = "Default";
    Core::AnimationEventTypeData::EventGroup _animEventOverride;
    List<std::string> _animEventOverrides;
};

/// What two hands hold; either may be empty.
struct ItemPair {
    static void Describe(TypeBuilder<ItemPair>& type);

    Handle<CharacterItem> RightHandItem;
    Handle<CharacterItem> LeftHandItem;
};

}  // namespace Velmora
