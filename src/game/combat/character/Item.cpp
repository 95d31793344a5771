/*
 * Registers an item's own animation events on creation, then chooses for each event between that
 * group and the item's general one.
 */
#include "game/combat/character/Item.h"

#include "core/types/Describe.h"
#include "engine/render/Renderer.h"
#include "game/combat/events/AnimationEventTypeManager.h"

namespace Velmora {

DESCRIBE(Item) {
    type.Base<Component>().Abstract();
}

DESCRIBE(CharacterItem) {
    type.Base<Item>().FIELDS(_name, Type, _weapontype, EffectTransform, Renderer, _animEventType, _animEventOverride);
}

DESCRIBE(ItemPair) {
    type.FIELDS(RightHandItem, LeftHandItem);
}

void CharacterItem::OnCreate() {
    // Set before the events are added, because they are registered under this id.
    _animEventOverride.Id = _name.empty() ? _weapontype : _name;
    if (_animEventOverride.Events.empty()) return;
    _animEventOverrides = Core::AnimationEventTypeManager::Instance()->AddEvents(TypeId, _animEventOverride.Id,
                                                                                 _animEventOverride.Events);
}

// With an override for one event only, that event yields the item's id and all others yield
// `_animEventType`. The reference points into the item and lives no longer than it.
const std::string& CharacterItem::GroupOf(const std::string& eventId) const {
    return _animEventOverrides.Contains(eventId) ? _animEventOverride.Id : _animEventType;
}

}  // namespace Velmora
