/*
 * Gathers the events of all loaded tables into one map, keyed by type, group and event, so that a
 * lookup needs no search through lists. The map is filled on loading and can be filled again. A
 * lookup by ids falls back to the type's default group, while one by a finished key does not.
 */
#include "game/combat/events/AnimationEventTypeManager.h"

#include "core/types/Describe.h"

namespace Velmora::Core {
namespace {

const std::string c_defaultGroupId = "Default";

}  // namespace

DESCRIBE(AnimationEventTypeManager) {
    type.Base<AssetHolder>().FIELDS(_eventTypeDatas);
}

void AnimationEventTypeManager::OnLoaded() {
    AssetHolder::OnLoaded();
    ImportEvents(true);
}

void AnimationEventTypeManager::ImportEvents(bool refreshEvents) {
    // Without a refresh the old entries stay, including those whose tables no longer have them.
    if (refreshEvents) _eventKeyPairs.Clear();
    for (const Shared<AnimationEventTypeData>& table : _eventTypeDatas) {
        for (const auto& group : table->EventGroups) AddEvents(table->TypeId, group.Id, group.Events);
        AddEvents(table->TypeId, c_defaultGroupId, table->DefaultEventGroup.Events);
    }
}

List<std::string> AnimationEventTypeManager::AddEvents(const std::string& typeId, const std::string& groupId,
                                                       const List<AnimEvent>& events) {
    List<std::string> ids;
    for (const AnimEvent& event : events) {
        // An empty event gets no key. That lets `TryGetAnimEvent` go on to the default group
        // instead of stopping at an event with nothing to play.
        if (event.IsEmpty()) continue;
        AddEvent(ToAnimEventKey(typeId, groupId, event.Id), event);
        ids.Add(event.Id);
    }
    return ids;
}

AnimationEventTypeManager::AnimEvent AnimationEventTypeManager::operator[](const std::string& eventKey) const {
    const AnimEvent* event = _eventKeyPairs.Find(eventKey);
    return event ? *event : AnimEvent();
}

Optional<AnimationEventTypeManager::AnimEvent> AnimationEventTypeManager::TryGetAnimEvent(
    const std::string& typeId, const std::string& groupId, const std::string& eventId) const {
    // The event's own group goes first: "Orc/Fists/Hit" is tried before "Orc/Default/Hit".
    for (const std::string& group : {groupId, c_defaultGroupId}) {
        if (const AnimEvent* event = _eventKeyPairs.Find(ToAnimEventKey(typeId, group, eventId))) return *event;
    }
    return {};
}

}  // namespace Velmora::Core
