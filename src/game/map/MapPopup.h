#pragma once

#include <glm/vec2.hpp>

#include "client/ui/popups/PopupBase.h"
#include "core/Guid.h"

namespace Lumo::Sdk {
class ModelCommand;
}

namespace Velmora {

namespace Model {
class DailyDungeonMission;
class HVTMissionSharedModel;
class TimedMissionProgress;
}  // namespace Model

class MapCamera;
class MapItem;
class MapLocation;
class MapPins;
class SocialMissionPin;

/// The city map, between the street and its HUD: the way to the other streets and to the missions of the city.
class MapPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<MapPopup>& type);

    void OnOpen() override;
    void OnClose() override;
    /// Closes the side panel too.
    void OnCloseButtonClicked();
    void TravelToLocation(const std::string& locationId);

    // These may be called while the map opens. Once it is ready they select the pin, if there is one.

    /// Glides to the first street with a battle on offer.
    void FocusOnSoloMission();
    void MoveToLocation(Shared<Model::DailyDungeonMission> mission);
    void MoveToAreaOfInterest(int64_t timedMissionRefId);
    void MoveToUnderfireMission(Guid modelId);
    void MoveToHVTMission(Shared<Model::HVTMissionSharedModel> mission);

    /// Turns the selected pin, that of a collected timed mission, into the pin of the shared mission that it became.
    void ShowEscalation(const Shared<Model::TimedMissionProgress>& mission);

private:
    using PinSearch = std::function<Handle<MapItem>()>;

    // MapPopup.cpp
    void OnUpdate() override;
    Engine::Routine CoBecomeReady();
    void CheckPeriodically();
    void CheckMissions();
    void UpdateMapVisuals(bool clearEscalationResolved = false);
    void OnCommandExecuted(const Shared<Lumo::Sdk::ModelCommand>& command);
    static void ToggleStreetHUD(std::string context, bool forceOpen);

    // MapSelection.cpp
    /// Shows the pins that stand and the player's street, clear of the HUD.
    Engine::Routine CoFrameTheCity();
    void FrameTheCity();
    Engine::Routine CoWaitUntilReady();
    Engine::Routine CoFocusOnSoloMission();
    Engine::Routine CoMoveTo(PinSearch findPin, Shared<Model::DailyDungeonMission> dungeon = {});
    void SelectMapItem(MapItem& pin, bool skipTransition);
    void MapItemSelected(Handle<MapItem> pin, bool skipTransition = false,
                         Shared<Model::DailyDungeonMission> dungeon = {});
    void OpenLocation(const MapLocation& pin, Shared<Model::DailyDungeonMission> dungeon);
    /// What every popup that a pin opens calls when it closes.
    void TargetDeselected(bool updateMap);

    // MapEscalation.cpp
    Engine::Routine CoShowEscalation(Shared<Model::TimedMissionProgress> mission);
    Engine::Routine CoRetireTimedPin(Shared<Model::TimedMissionProgress> mission);
    Engine::Routine CoRevealSharedMission(Handle<SocialMissionPin> pin);

    Handle<MapCamera> _mapCamera;
    Handle<MapPins> _pins;
    /// Hidden while a pin's popup, which has one of its own, is open.
    Handle<Engine::SceneObject> _closeButton;

    /// The models are there and the first refresh of this opening has run.
    bool _initialized = false;
    bool _updatingVisuals = false;
    /// A timed mission's pin is on its way out, and nothing is refreshed.
    bool _isAnimationRunning = false;
    /// A screen asked for the glide to a case's street, which has not arrived: until then, no opening of the map
    /// centres it on the player's street.
    bool _focusOnLocation = false;
    int64_t _checkUpdateTime = 0;
    /// The window's size when the city was last framed.
    glm::ivec2 _framedFor{};
    Handle<MapItem> _lastSelectedMapItem;
    Engine::RoutineHandle _escalation;
};

}  // namespace Velmora
