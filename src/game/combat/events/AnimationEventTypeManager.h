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
    /// Unless the key has an event already.
    void AddEvent(const std::string& eventKey, const AnimEvent& animEvent) {
        _eventKeyPairs.TryAdd(eventKey, animEvent);
    }
    void RemoveEvent(const std::string& eventKey) { _eventKeyPairs.Remove(eventKey); }
    bool Exists(const std::string& eventKey) const { return _eventKeyPairs.Contains(eventKey); }
    /// An empty event for an unknown key.
    AnimEvent operator[](const std::string& eventKey) const;
    /// The group's own event, else that of the group "Default".
    Optional<AnimEvent> TryGetAnimEvent(const std::string& typeId, const std::string& groupId,
                                        const std::string& eventId) const;

    /// Registers the events of the tables, after those registered already unless `refreshEvents` drops them.
    void ImportEvents(bool refreshEvents);

    void OnLoaded() override;

private:
    List<Shared<AnimationEventTypeData>> _eventTypeDatas;
    OrderedMap<std::string, AnimEvent> _eventKeyPairs;
};

}  // namespace Velmora::Core
