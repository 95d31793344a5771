#pragma once

#include "game/map/pins/MapLabels.h"
#include "game/map/pins/MapLocation.h"
#include "game/map/pins/MissionPins.h"

namespace Engine {
class Camera;
}

namespace Velmora {

class MapCamera;

/// All the pins of the map, as the children of its object, whose x and z are the map's.
class MapPins final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MapPins>& type);

    Event<Handle<MapItem>> Tapped;

    /// Brings the pins in line with the player's models, which must be loaded, and finds the new ones a place.
    /// A timed mission that has become a shared one keeps its pin until `clearEscalationResolved`.
    void Refresh(bool clearEscalationResolved);

    /// Until `ShowAll`, a new errand's pin is hidden too, unless its refresh places it.
    void ShowOnly(const MapItem& selected);
    void ShowAll();

    /// In the order in which they were made.
    template <class Pin>
    List<Handle<Pin>> All() const {
        List<Handle<Pin>> pins;
        for (const Handle<MapItem>& item : _mapItems) {
            if (const Handle<Pin> pin = item.As<Pin>()) pins.Add(pin);
        }
        return pins;
    }
    template <class Pin>
    Handle<Pin> Find(const auto& matches) const {
        return All<Pin>().Find([&](const Handle<Pin>& pin) { return matches(*pin); });
    }

private:
    void OnLateUpdate() override;
    /// Shrinks the marks of pins that stand so near each other on the screen, at this zoom, that they would meet: the
    /// free spots that the map finds keep pins only the safe margins apart, less than a marker at the farther zooms.
    void KeepMarksApart();

    void ClearUnusedMapItems(bool clearEscalationResolved);
    void UpdateLocations();
    void UpdateTimedMissions();
    void UpdateCaseLocations();
    template <class Pin>
    void UpdateSocialMissions(const Handle<Pin>& pinTemplate,
                              const List<Shared<Model::SocialMissionPosition>>& followed);
    template <class Pin, class Subject>
    void Add(const Handle<Pin>& pinTemplate, const Subject& subject);
    void UpdateNotificationsAndLockedState();

    void UpdatePositions();
    Engine::Vec3 GetCoordinatesForLocation(float safeMargin) const;
    /// Whether the pin of a timed mission that has become a shared one still holds its spot.
    enum class Superseded { Keep, Give };
    bool CoordinatesOverlap(float safeMargin, Engine::Vec3 position, const MapItem* exclude = nullptr,
                            Superseded superseded = Superseded::Keep) const;

    Handle<MapLocation> _mapLocationTemplate;
    Handle<AreaOfInterest> _areaOfInterestTemplate;
    Handle<MapCaseTarget> _caseTargetTemplate;
    Handle<MapHVTMission> _hvtTemplate;
    Handle<MapUnderfireMission> _underfireTemplate;
    /// The one that draws the pins.
    Handle<Engine::Camera> _camera3d;
    Handle<MapCamera> _mapCamera;

    List<Handle<MapItem>> _mapItems;
    bool _hasSelection = false;
    MapLabels _labels;
};

}  // namespace Velmora
