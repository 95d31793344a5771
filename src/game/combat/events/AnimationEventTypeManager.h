#pragma once

#include "game/combat/events/AnimationEventTypeData.h"
#include "runtime/AssetHolder.h"

namespace Velmora::Core {

/// Every animation event of the game, by type, group and id. The first registration of a key holds.
class AnimationEventTypeManager final : public Kestrix::Sdk::Core::AssetHolder<AnimationEventTypeManager> {
public:
    using AnimEvent = AnimationEventTypeData::AnimEvent;

    static void Describe(TypeBuilder<AnimationEventTypeManager>& type);

    /// Registers the events that have a sound or an effect, and returns their ids.
    List<std::string> AddEvents(const std::string& typeId, const std::string& groupId, const List<AnimEvent>& events);
    /// The group's own event, else that of the group "Default".
    Optional<AnimEvent> TryGetAnimEvent(const std::string& typeId, const std::string& groupId,
                                        const std::string& eventId) const;

    void OnLoaded() override;

private:
    void ImportEvents();

    List<Shared<AnimationEventTypeData>> _eventTypeDatas;
    OrderedMap<std::string, AnimEvent> _eventKeyPairs;
};

}  // namespace Velmora::Core
