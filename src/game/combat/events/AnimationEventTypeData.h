#pragma once

#include "core/Core.h"
#include "engine/assets/Asset.h"

namespace Velmora::Core {

/// What the animation events of one type (of bodies, of items) sound and look like, group by group.
class AnimationEventTypeData final : public Engine::DataAsset {
public:
    struct Data {
        static void Describe(TypeBuilder<Data>& type);

        std::string Id;
        float Delay = 0;
    };

    struct AnimEvent {
        static void Describe(TypeBuilder<AnimEvent>& type);

        bool IsEmpty() const { return Audio.Id.empty() && Vfx.Id.empty(); }

        std::string Id;
        Data Audio;
        Data Vfx;
    };

    struct EventGroup {
        static void Describe(TypeBuilder<EventGroup>& type);

        std::string Id;
        List<AnimEvent> Events;
    };

    static void Describe(TypeBuilder<AnimationEventTypeData>& type);

    /// The first of that id among the groups of that id; an empty event for none.
    AnimEvent FindAnimationEventData(std::string_view eventGroupId, std::string_view eventName) const;
    bool FindIfEventDataExists(std::string_view eventGroupId, std::string_view eventName) const;

    std::string TypeId = "New Animation Event Type Data";
    List<EventGroup> EventGroups{{"New Group", {{"NewBaseEvent"}}}};
    /// Serves every group that lacks an event of its own, whatever its `Id` says.
    EventGroup DefaultEventGroup{"Default", {{"NewBaseEvent"}}};
    /// The ids of the events that every group of the type is meant to have.
    List<std::string> BaseEvents{"NewBaseEvent"};
};

std::string ToAnimEventKey(std::string_view typeId, std::string_view groupId, std::string_view eventId);
/// The first event of that id, else an empty one.
AnimationEventTypeData::AnimEvent FindAnimEvent(const List<AnimationEventTypeData::AnimEvent>& events,
                                                std::string_view id);
/// Gives the first event of that id, or an empty one when there is none; true only for one that is not empty.
bool TryGetValue(const List<AnimationEventTypeData::AnimEvent>& events, std::string_view id,
                 AnimationEventTypeData::AnimEvent& animEvent);

}  // namespace Velmora::Core
