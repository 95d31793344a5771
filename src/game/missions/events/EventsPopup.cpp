/*
 * Lists the player's current raids, under-fire missions, daily dungeons and timed missions in four
 * tabs, and leads from an entry to its place on the map. Opening the popup loads the models first,
 * and `Fill` then rebuilds the tabs from them. An entry receives two functions: one that
 * summarises its mission again on demand, and one that closes this popup and moves the map. The
 * chosen tab outlives a closing, so `Fill` and `SetActiveCategory` both end in `ShowCategory`.
 */
#include "game/missions/events/EventsPopup.h"

#include "core/types/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Label.h"
#include "game/map/MapPopup.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/events/EventCategory.h"
#include "game/missions/events/EventCounts.h"
#include "game/missions/events/EventDetail.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"

namespace Velmora {
namespace {

using MissionScreens::Root;

/// A daily dungeon is shown with the street's HUD left open over the map; every other kind closes it.
void GoToMap(const Action<MapPopup&>& move, bool keepsHud = false) {
    Popups().Close<EventsPopup>();
    // An open map is simply moved, and the HUD is left as it is; `keepsHud` matters just when the
    // map has to be opened.
    if (Popups().IsOpen<MapPopup>()) return Popups().Get<MapPopup>(move);
    // `move` is captured by value because it is a reference here, and the callback could outlive
    // this call.
    Popups().Open<MapPopup>(OpenFlags::Additive, [move, keepsHud](MapPopup& map) {
        move(map);
        // The map opens it again, in the form that goes with it.
        if (!keepsHud) Popups().Close<StreetHUD>();
    });
}

}  // namespace

// The sprites are not among the required fields, which fits the index test in `Fill`: a day
// without a picture is passed over.
DESCRIBE(EventsPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_hvtCategory, _underFireCategory, _dailyDungeonCategory, _timedMissionCategory)
        .REQUIRED_FIELDS(_eventDetailTemplate, _detailsScroll, _noEventsAvailableHolder, _noEventsAvailableText)
        .FIELDS(_dailyDungeonSprites)
        .HANDLERS(SetActiveCategory, ButtonCloseClick);
}

void EventsPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    // The entries are built in the callback and not here, since they read models that must have
    // been loaded.
    EventCounts::LoadModels(Bind(this, &EventsPopup::Fill));
}

void EventsPopup::Fill() {
    // Before the first daily check there is no day yet, and the tab keeps the picture that it was made with.
    if (const int32_t day = Root().DailyDungeonDynamic->CurrentDay; _dailyDungeonSprites.HasIndex(day))
        _dailyDungeonCategory->UpdateDailyDungeonSprite(_dailyDungeonSprites[day]);
    _noEventsAvailableHolder->SetActive(false);
    // All tabs are reset before anything is added. `Fill` runs again at later openings, and its
    // entries are meant to replace the earlier ones, not to join them.
    for (const auto& category : Categories()) {
        category->Reset();
        category->SetActiveState(false);
    }
    // One generic function serves all four kinds: the type of `mission` picks the overload of
    // `EventSummary::Of`. The mission is captured by value, so the entry can call for a new
    // summary long after `Fill` has returned.
    const auto add = [this](EventCategory& category, const auto& mission, Action<MapPopup&> move) {
        const bool keepsHud = &category == _dailyDungeonCategory.Get();
        category.AddEntry(_eventDetailTemplate)
            .Init(
                category, [mission] { return EventSummary::Of(mission); },
                [move, keepsHud] { GoToMap(move, keepsHud); });
    };

    for (const auto& raid : EventCounts::FollowedRaids())
        add(*_hvtCategory, raid, [raid](MapPopup& map) { map.MoveToHVTMission(raid); });
    for (const auto& mission : EventCounts::FollowedUnderfireMissions())
        add(*_underFireCategory, mission, [mission](MapPopup& map) { map.MoveToUnderfireMission(mission->ModelId); });
    for (const auto& mission : Root().DailyDungeonDynamic->Missions)
        add(*_dailyDungeonCategory, mission, [mission](MapPopup& map) { map.MoveToLocation(mission); });
    for (const auto& mission : Root().TimedMissionsDynamic->CurrentMissions)
        add(*_timedMissionCategory, mission, [mission](MapPopup& map) { map.MoveToAreaOfInterest(mission->RefId); });
    // Before a tab has ever been chosen there is none to show, and all four stay inactive.
    if (_activeCategory) ShowCategory(*_activeCategory);
}

void EventsPopup::SetActiveCategory(Handle<Component> tab) {
    const auto category = tab->GetComponent<EventCategory>();
    // A click on the tab already shown changes nothing, so the list keeps its scroll position.
    if (category == _activeCategory) return;
    _detailsScroll->SetVerticalPosition(1);
    // Hidden first, because `ShowCategory` turns it on for an empty tab but does not turn it off
    // for a full one.
    _noEventsAvailableHolder->SetActive(false);
    _activeCategory = category;
    for (const auto& other : Categories()) {
        if (other != category) other->SetActiveState(false);
    }
    ShowCategory(*category);
}

/// A tab that has nothing to list says so.
void EventsPopup::ShowCategory(EventCategory& category) {
    category.SetActiveState(true);
    if (category.HasEntries()) return;
    _noEventsAvailableHolder->SetActive(true);
    _noEventsAvailableText->SetText(Texts().GetText("LOC_UI_NO_EVENTS_AVAILABLE", category.CategoryName()));
}

void EventsPopup::ButtonCloseClick() {
    Popups().Close<EventsPopup>();
    // The HUD may be closed, so it is asked to recount just when it is open.
    if (Popups().IsOpen<StreetHUD>()) Popups().Get<StreetHUD>([](StreetHUD& hud) { hud.UpdateEventsCount(); });
}

std::array<Handle<EventCategory>, 4> EventsPopup::Categories() const {
    return {_hvtCategory, _underFireCategory, _dailyDungeonCategory, _timedMissionCategory};
}

}  // namespace Velmora
