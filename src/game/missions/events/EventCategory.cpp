/*
 * Runs one tab: its lock, its entries and the badge that counts those asking for attention. Reset
 * comes first, since it empties the tab and settles the lock that the notification calls test.
 * Entries are then made from a template and report to the badge from EventDetail's SetUp.
 */
#include "game/missions/events/EventCategory.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/events/EventDetail.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

DESCRIBE(EventCategory) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_caption, _icon, _connector, _lockedHolder, _lockedText, _notification, _eventHolder)
        .FIELDS(_feature);
}

void EventCategory::Reset() {
    _eventHolder->DestroyChildren();
    _entries.clear();
    _currentEventNotifications.clear();
    _notification->Init(0);

    // Level 0 means that no level unlocks the feature: the tab stays locked and shows no number.
    // With 12, a player at level 11 sees the lock and the 12, and one at level 12 can press the
    // tab.
    const int32_t level = Model::PlayerLevelFeatures::GetLevelForLevelupFeature(Game().Content(), _feature);
    _isLocked = level == 0 || MissionScreens::Root().Player->Level < level;
    _lockedHolder->SetActive(_isLocked);
    _lockedText->Owner().SetActive(level > 0);
    _lockedText->SetText(ToText(level));
    GetComponent<Engine::Button>()->SetInteractable(!_isLocked);
}

EventDetail& EventCategory::AddEntry(const Handle<EventDetail>& entryTemplate) {
    _entries.Add(Instantiate(entryTemplate, _eventHolder.Get()));
    return *_entries.back();
}

void EventCategory::AddNotification(const EventDetail& entry) {
    // Entries report each time they are set up, so one that is already listed must not count
    // twice.
    if (_isLocked || _currentEventNotifications.Contains(&entry)) return;
    _currentEventNotifications.Add(&entry);
    _notification->Init(_currentEventNotifications.Count());
}

void EventCategory::RemoveNotification(const EventDetail& entry) {
    // The list holds bare addresses, so an entry has to be taken out before it is destroyed, as
    // EventDetail does.
    if (_isLocked || !_currentEventNotifications.Remove(&entry)) return;
    _notification->Init(_currentEventNotifications.Count());
}

void EventCategory::SetActiveState(bool isActive) {
    _connector->SetActive(isActive);
    _eventHolder->SetActive(isActive);
}

void EventCategory::UpdateDailyDungeonSprite(Shared<Engine::Sprite> sprite) {
    _icon->SetSprite(std::move(sprite));
}

bool EventCategory::HasEntries() const {
    // Between resets nothing is taken out of _entries, so entries that have gone since are passed
    // over here.
    return _entries.Any([](const auto& entry) { return entry && entry->IsListed(); });
}

const std::string& EventCategory::CategoryName() const {
    return _caption->Text();
}

}  // namespace Velmora
