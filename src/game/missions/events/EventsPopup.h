#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace Engine

namespace Velmora {

class EventCategory;
class EventDetail;

/// What the player can do right now outside the story, by kind. It changes nothing: its entries lead to the map.
class EventsPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<EventsPopup>& type);

    void OnOpen() override;

private:
    /// Sets every entry up again, from the missions as they are now.
    void Fill();
    void SetActiveCategory(Handle<Component> tab);
    void ShowCategory(EventCategory& category);
    /// Closes, and has the street's HUD count the events again at once.
    void ButtonCloseClick();
    std::array<Handle<EventCategory>, 4> Categories() const;

    Handle<EventCategory> _hvtCategory;
    Handle<EventCategory> _underFireCategory;
    Handle<EventCategory> _dailyDungeonCategory;
    Handle<EventCategory> _timedMissionCategory;
    Handle<EventDetail> _eventDetailTemplate;
    Handle<Engine::ScrollView> _detailsScroll;
    Handle<Engine::SceneObject> _noEventsAvailableHolder;
    Handle<Engine::Label> _noEventsAvailableText;
    /// One for each week day, from Sunday.
    List<Shared<Engine::Sprite>> _dailyDungeonSprites;

    /// It stays for the next opening.
    Handle<EventCategory> _activeCategory;
};

}  // namespace Velmora
