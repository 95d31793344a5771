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
    type.Base<DataAsset>().REQUIRED_FIELDS(TypeId).FIELDS(EventGroups, DefaultEventGroup);
}

}  // namespace Velmora::Core
