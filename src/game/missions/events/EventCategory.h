#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
class Sprite;
}  // namespace Engine

namespace Velmora {

namespace Model {
enum class LevelupFeature : int32_t;
}

class EventDetail;
class NumberNotificationBadge;

/// A tab of the events popup, with the entries of its kind. It is locked below the level that unlocks its feature, and
/// for good if none does.
class EventCategory final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EventCategory>& type);

    /// Drops the entries and what they asked for, and checks the lock.
    void Reset();
    EventDetail& AddEntry(const Handle<EventDetail>& entryTemplate);
    void SetActiveState(bool isActive);
    /// The picture on the tab of the daily training, which changes with the week day.
    void UpdateDailyDungeonSprite(Shared<Engine::Sprite> sprite);

    // An entry that asks for the player's attention counts on the badge, unless the tab is locked.
    void AddNotification(const EventDetail& entry);
    void RemoveNotification(const EventDetail& entry);

    /// Of those that have not removed themselves.
    bool HasEntries() const;
    const std::string& CategoryName() const;

private:
    Model::LevelupFeature _feature{};
    Handle<Engine::Label> _caption;
    Handle<Engine::Image> _icon;
    Handle<Engine::SceneObject> _connector;
    Handle<Engine::SceneObject> _lockedHolder;
    Handle<Engine::Label> _lockedText;
    Handle<NumberNotificationBadge> _notification;
    Handle<Engine::SceneObject> _eventHolder;

    List<Handle<EventDetail>> _entries;
    List<const EventDetail*> _currentEventNotifications;
    bool _isLocked = true;
};

}  // namespace Velmora
