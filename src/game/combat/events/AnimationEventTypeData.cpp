/*
 * Describes the tables of sounds and effects for animation events to the type system, and searches
 * them. Events are found by the id of their group and then their own, or directly in a list.
 * Results are copies, so callers may change them without touching the table. The keys under which
 * events can be stored are built here too.
 */
#include "game/combat/events/AnimationEventTypeData.h"

#include "core/types/Describe.h"

namespace Velmora::Core {

DESCRIBE(AnimationEventTypeData::Data) {
    type.FIELDS(Id, Delay);
}

DESCRIBE(AnimationEventTypeData::AnimEvent) {
    type.FIELDS(Id, Audio, Vfx);
}

DESCRIBE(AnimationEventTypeData::EventGroup) {
    type.FIELDS(Id, Events);
}

DESCRIBE(AnimationEventTypeData) {
    type.Base<DataAsset>().REQUIRED_FIELDS(TypeId).FIELDS(EventGroups, DefaultEventGroup, BaseEvents);
}

AnimationEventTypeData::AnimEvent AnimationEventTypeData::FindAnimationEventData(std::string_view eventGroupId,
                                                                                 std::string_view eventName) const {
    for (const EventGroup& group : EventGroups) {
        // Several groups may share an id. If the first lacks the event, the search goes on in the
        // next.
        if (group.Id != eventGroupId) continue;
        const int index = group.Events.FindIndex([&](const AnimEvent& each) { return each.Id == eventName; });
        if (index >= 0) return group.Events[index];
    }
    return {};
}

// An event without sound and effect counts as existing here, unlike in `TryGetValue`.
bool AnimationEventTypeData::FindIfEventDataExists(std::string_view eventGroupId, std::string_view eventName) const {
    return EventGroups.Any([&](const EventGroup& group) {
        return group.Id == eventGroupId &&
               group.Events.Any([&](const AnimEvent& each) { return each.Id == eventName; });
    });
}

// The type "Orc", group "Fists" and event "Hit" give "Orc/Fists/Hit".
std::string ToAnimEventKey(std::string_view typeId, std::string_view groupId, std::string_view eventId) {
    return std::string(typeId) + "/" + std::string(groupId) + "/" + std::string(eventId);
}

AnimationEventTypeData::AnimEvent FindAnimEvent(const List<AnimationEventTypeData::AnimEvent>& events,
                                                std::string_view id) {
    return events.Find([&](const AnimationEventTypeData::AnimEvent& each) { return each.Id == id; });
}

bool TryGetValue(const List<AnimationEventTypeData::AnimEvent>& events, std::string_view id,
                 AnimationEventTypeData::AnimEvent& animEvent) {
    const int index = events.FindIndex([&](const AnimationEventTypeData::AnimEvent& each) { return each.Id == id; });
    // The output is overwritten in every case, so no value from an earlier search remains in it.
    animEvent = index >= 0 ? events[index] : AnimationEventTypeData::AnimEvent();
    return index >= 0 && !animEvent.IsEmpty();
}

}  // namespace Velmora::Core
