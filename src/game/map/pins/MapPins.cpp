#include "game/map/pins/MapPins.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "game/map/camera/MapCamera.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/ux/look/Placement.h"
#include "model/content/MapTables.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace Engine;
using Model::LevelupFeature;

constexpr int c_placementTries = 10'000;

Model::VelmoraModel& Root() {
    return *Game().VelmoraModel;
}

bool IsOffered(LevelupFeature unlock, GameFeature feature) {
    return Model::PlayerLevelFeatures::HasUnlockedFeature(Game().Content(), unlock, Root().Player->Level) &&
           !IsKillswitched(feature);
}

/// A timed mission's pin that only waits to hand its spot to the shared mission that it became.
bool IsSuperseded(const Handle<MapItem>& pin) {
    const auto timed = pin.As<AreaOfInterest>();
    return timed && timed->GetMission()->EscalationResolved;
}

/// A pin's marks on the screen: its point, and the rectangle of its marks about it.
struct Footprint {
    Vec2 Point;
    Rect Around;
};

/// The largest share of their size at which the marks of two pins, each scaled about its point, stand apart along
/// one axis of the screen or the other.
float ShareApart(const Footprint& a, const Footprint& b) {
    float share = 0;
    for (int axis = 0; axis < 2; ++axis) {
        for (const auto& [first, second] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
            const float gap = second->Point[axis] - first->Point[axis];
            const float reach = first->Around.Max()[axis] - second->Around.Min()[axis];
            if (gap < 0) continue;
            if (reach <= 0) return 1;
            share = std::max(share, gap / reach);
        }
    }
    return std::min(share, 1.f);
}

}  // namespace

DESCRIBE(MapPins) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_mapLocationTemplate, _areaOfInterestTemplate, _caseTargetTemplate, _hvtTemplate)
        .REQUIRED_FIELDS(_underfireTemplate, _camera3d, _mapCamera);
}

template <class Pin, class Subject>
void MapPins::Add(const Handle<Pin>& pinTemplate, const Subject& subject) {
    const Handle<Pin> pin = Instantiate(pinTemplate, &Owner());
    if (const auto face = pin->template GetComponentInChildren<RotateToFaceCamera>()) face->CameraToFace = _camera3d;
    for (const auto& canvas : pin->template GetComponentsInChildren<Canvas>()) canvas->WorldCamera = _camera3d;
    pin->Init(subject);
    pin->SetTapHandler(Bind(this, [this, pin] {
        if (!_mapCamera->HasPinched()) Tapped.Raise(pin);
    }));
    if constexpr (std::derived_from<Pin, MissionPin>) pin->Owner().SetLocalPosition(pin->StoredSpot().Position());
    // Only an errand's pin waits for a selection to end; every other stands as it is made.
    pin->Owner().SetActive(!std::same_as<Pin, AreaOfInterest> || !_hasSelection);
    _mapItems.Add(pin);
}

template <class Pin>
void MapPins::UpdateSocialMissions(const Handle<Pin>& pinTemplate,
                                   const List<Shared<Model::SocialMissionPosition>>& followed) {
    for (const auto& position : followed) {
        if (!Find<Pin>([&](const Pin& pin) { return pin.MissionId() == position->Id; })) Add(pinTemplate, position);
    }
}

void MapPins::Refresh(bool clearEscalationResolved) {
    ClearUnusedMapItems(clearEscalationResolved);
    UpdateLocations();
    UpdateTimedMissions();
    UpdateCaseLocations();
    if (IsOffered(LevelupFeature::EscalationsHighValueTarget, GameFeature::HVT)) {
        UpdateSocialMissions(_hvtTemplate, Root().SocialMissonsModelDynamic->HighValueTargetMissions);
    }
    if (IsOffered(LevelupFeature::EscalationsUnderFire, GameFeature::UnderFire)) {
        UpdateSocialMissions(_underfireTemplate, Root().SocialMissonsModelDynamic->UnderfireMissions);
    }
    UpdatePositions();
    UpdateNotificationsAndLockedState();
}

void MapPins::ShowOnly(const MapItem& selected) {
    _hasSelection = true;
    for (const auto& pin : _mapItems) pin->Owner().SetActive(pin.Get() == &selected);
}

void MapPins::ShowAll() {
    _hasSelection = false;
    for (const auto& pin : _mapItems) pin->Owner().SetActive(true);
}

void MapPins::OnLateUpdate() {
    for (const auto& pin : _mapItems) pin->Owner().SetLocalScale(Vec3(_mapCamera->GetIconScale()));
    KeepMarksApart();
    _labels.LayOut(_mapItems);
}

void MapPins::KeepMarksApart() {
    // A hair more than meeting, for the perspective, which a pin's scale follows only nearly.
    constexpr float c_apart = 0.97f;
    // The hundredths that a spot is stored in may bring two pins that far within their margins.
    constexpr float c_storedSlack = 0.02f;

    const List<Handle<MapItem>> shown =
        _mapItems.Where([](const auto& pin) { return pin->Owner().IsActiveInHierarchy(); });
    List<Footprint> footprints;
    for (const auto& pin : shown) {
        const List<Handle<Widget>> marks = pin->Marks();
        Footprint footprint{marks[0]->RootCanvas()->WorldToScreen(pin->Owner().Position())};
        Rect around = marks[0]->ScreenRect();
        for (const auto& mark : marks) {
            if (!mark->Owner().IsActiveInHierarchy()) continue;
            const Rect rect = mark->ScreenRect();
            around = Rect::FromCorners(glm::min(around.Min(), rect.Min()), glm::max(around.Max(), rect.Max()));
        }
        // At their full size, which is as far from the point as they now stand, divided by their share of it.
        const float share = pin->MarksShare();
        footprint.Around =
            Rect::FromCorners((around.Min() - footprint.Point) / share, (around.Max() - footprint.Point) / share);
        footprints.Add(footprint);
    }

    List<float> shares;
    for (int i = 0; i < shown.Count(); ++i) shares.Add(1);
    for (int i = 0; i < shown.Count(); ++i) {
        for (int j = i + 1; j < shown.Count(); ++j) {
            // Pins nearer than their margins are about to be moved, or hand over a spot.
            const float distance = glm::distance(shown[i]->Owner().LocalPosition(), shown[j]->Owner().LocalPosition());
            if (distance < shown[i]->SafeMargin + shown[j]->SafeMargin - c_storedSlack) continue;
            const float share = ShareApart(footprints[i], footprints[j]);
            if (share >= 1) continue;
            shares[i] = std::min(shares[i], share * c_apart);
            shares[j] = std::min(shares[j], share * c_apart);
        }
    }
    for (int i = 0; i < shown.Count(); ++i) shown[i]->ScaleMarks(shares[i]);
}

void MapPins::ClearUnusedMapItems(bool clearEscalationResolved) {
    const auto isUnused = [&](const Handle<MapItem>& pin) {
        return pin->IsStale() || (clearEscalationResolved && IsSuperseded(pin));
    };
    for (const auto& pin : _mapItems.Where(isUnused)) {
        _mapItems.Remove(pin);
        pin->Owner().Destroy();
    }
}

void MapPins::UpdateLocations() {
    for (const auto& row : Game().Content().Table<Model::MapLocationsList>()) {
        const auto isItsPin = [&](const MapLocation& pin) { return pin.Id == row->Id; };
        if (MapLocation::GetsPin(*row) && !Find<MapLocation>(isItsPin)) Add(_mapLocationTemplate, row);
    }
}

void MapPins::UpdateTimedMissions() {
    // A reload replaces the mission models: a pin belongs to its mission by id and follows the current model.
    for (const auto& mission : Root().TimedMissionsDynamic->CurrentMissions) {
        const auto isItsPin = [&](const AreaOfInterest& pin) { return pin.GetMission()->RefId == mission->RefId; };
        if (const auto pin = Find<AreaOfInterest>(isItsPin)) {
            if (pin->GetMission() != mission) pin->Init(mission);
        } else if (!mission->EscalationResolved) {
            Add(_areaOfInterestTemplate, mission);
        }
    }
}

void MapPins::UpdateCaseLocations() {
    const auto file = MapCaseTarget::DueCase();
    if (!file) return;
    const auto pins = All<MapCaseTarget>();
    pins.empty() ? Add(_caseTargetTemplate, file) : pins[0]->Init(file);
}

void MapPins::UpdateNotificationsAndLockedState() {
    for (const auto& pin : _mapItems) pin->UpdateLockedState();

    for (const auto& pin : All<MapLocation>()) {
        pin->SetAsPlayerLocation(Root().LocationModelDynamic->CurrentLocationId == pin->Id);
        pin->ClearNotification();
        for (const auto& dungeon : Root().DailyDungeonDynamic->Missions) {
            if (dungeon->MapLocationId == pin->Id) pin->AddDailyDungeon(*dungeon);
        }
        for (const auto& set : Root().SoloClueModelDynamic->MissionSets) {
            if (set->MapLocationId == pin->Id) pin->AddClue(set);
        }
        pin->UpdateMissionStreak();
    }
}

void MapPins::UpdatePositions() {
    for (const auto& pin : All<MissionPin>()) {
        const MissionPin::Spot spot = pin->StoredSpot();
        // A shared mission takes the spot of the timed one that it became, whose pin stays until the escalation has
        // been shown and which finds the shared mission by that spot.
        const bool isInTheWay =
            pin->GivesWay() && CoordinatesOverlap(pin->SafeMargin, spot.Position(), pin.Get(), Superseded::Give);
        if (spot.IsPlaced() && !isInTheWay) continue;

        const Vec3 position = GetCoordinatesForLocation(pin->SafeMargin);
        pin->StoreSpot(MissionPin::Spot::At(position));
        pin->Owner().SetLocalPosition(position);
        pin->Owner().SetActive(true);
    }
}

Vec3 MapPins::GetCoordinatesForLocation(float safeMargin) const {
    const Vec2 min = MapCamera::Bounds.Min(), max = MapCamera::Bounds.Max();
    for (int i = 0; i < c_placementTries; ++i) {
        const Vec3 candidate{Random::Range(min.x, max.x), 0, Random::Range(min.y, max.y)};
        if (!CoordinatesOverlap(safeMargin, candidate)) return candidate;
    }
    Console::LogError("Couldn't find free space in map for new items!");
    return {};
}

bool MapPins::CoordinatesOverlap(float safeMargin, Vec3 position, const MapItem* exclude, Superseded superseded) const {
    return std::ranges::any_of(_mapItems, [&](const Handle<MapItem>& pin) {
        return pin.Get() != exclude && (superseded == Superseded::Keep || !IsSuperseded(pin)) &&
               glm::distance(pin->Owner().LocalPosition(), position) < pin->SafeMargin + safeMargin;
    });
}

}  // namespace Velmora
