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

    std::string TypeId;
    List<EventGroup> EventGroups;
    /// Serves every group that lacks an event of its own, whatever its `Id` says.
    EventGroup DefaultEventGroup;
};

}  // namespace Velmora::Core
