/*
 * Keeps a stream of buildings moving past by launching them in timed rounds and recycling them
 * through pools. BuildingSpawner picks a template for each spawn point, takes a pooled or new copy
 * and starts it with Init. The building then moves itself until its lifetime ends and hands itself
 * back through the callback.
 */
#include "game/location/travel/BuildingSpawner.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "game/location/RandomPick.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(BuildingTemplate) {
    type.Base<Component>().FIELDS(_rotate, _buildingRotationTransform);
}

// Sets the state of a flight afresh, so a pooled building can start again. A currentLifetime above
// zero starts it partway along: at speed 10 and age 4 it appears 40 units out.
void BuildingTemplate::Init(Flight flight, float currentLifetime, Action<BuildingTemplate&> endCallback) {
    _flight = std::move(flight);
    _currentLifetime = currentLifetime;
    _callback = std::move(endCallback);
    if (_rotate) {
        SceneObject& turned = _buildingRotationTransform ? *_buildingRotationTransform : Owner();
        turned.SetLocalRotation(AngleAxis(90.f * float(Random::Range(0, 4)), Axis::Up));
    }
    SetCurrentPosition();
}

void BuildingTemplate::SetCurrentPosition() {
    Owner().SetPosition(_flight.Start + _flight.Velocity * _currentLifetime);
    // The curve is read from 0 to 1 over the flight, so age 4 of 10 reads it at 0.4. Lifetime must
    // be above zero.
    Owner().SetLocalScale({1, _flight.Height.Evaluate(_currentLifetime / _flight.Lifetime), 1});
}

void BuildingTemplate::OnUpdate() {
    _currentLifetime += Time::Delta();
    if (_currentLifetime < _flight.Lifetime) return SetCurrentPosition();
    _callback ? _callback(*this) : Owner().Destroy();
}

DESCRIBE(TransitionBuildingData::BuildingEntry) {
    type.REQUIRED_FIELDS(Value).FIELDS(Weight);
}

DESCRIBE(TransitionBuildingData) {
    type.Base<DataAsset>().FIELDS(Buildings, BackgroundBuildings);
}

DESCRIBE(BuildingSpawner) {
    type.Base<Component>().REQUIRED_FIELDS(_buildingSet).FIELDS(_spawnRate, _speed, _lifetime);
    type.FIELDS(_mainSpawnPoints, _secondarySpawnPoints, _poolTransform, _heightCurve, _heightRandomization);
    type.HANDLERS(ChangeBuildingSet);
}

void BuildingSpawner::OnCreate() {
    if (_mainSpawnPoints.empty()) _mainSpawnPoints.Add(&Owner());
    if (!_poolTransform) _poolTransform = &Owner();
    // Launches the rounds that would already be under way, after the defaults above that spawning
    // relies on. A rate of 2 and a lifetime of 10 give ages 0, 0.5 and so on to 9.5, which is 20
    // rounds. The rate must be positive for the age to advance properly.
    for (float age = 0; age < _lifetime; age += 1 / _spawnRate) SpawnBuildings(age);
}

void BuildingSpawner::OnUpdate() {
    _timer += Time::Delta();
    if (_timer < 1 / _spawnRate) return;
    _timer = 0;
    SpawnBuildings(0);
}

void BuildingSpawner::SpawnBuildings(float age) {
    for (const auto& point : _mainSpawnPoints) PlaceBuilding(PickByWeight(_buildingSet->Buildings).Value, *point, age);
    for (const auto& point : _secondarySpawnPoints) {
        PlaceBuilding(PickByWeight(_buildingSet->BackgroundBuildings).Value, *point, age);
    }
}

void BuildingSpawner::PlaceBuilding(const Handle<BuildingTemplate>& kind, SceneObject& point, float age) {
    const Vec3 start = point.Position() + Axis::Up * Random::Range(-_heightRandomization, _heightRandomization);
    const Handle<BuildingTemplate> building = GetFromPool(kind);
    // Parented before Init, which sets rotation and scale relative to the parent.
    building->Owner().SetParent(&point);
    building->Init({start, point.Forward() * _speed, _lifetime, _heightCurve}, age,
                   Bind(this, &BuildingSpawner::ReturnToPool));
}

Handle<BuildingTemplate> BuildingSpawner::GetFromPool(const Handle<BuildingTemplate>& kind) {
    // Templates and their copies share this key, so a copy must keep its template's name to be
    // found again.
    auto& pool = _buildingPools.GetOrAdd(kind->Name());
    if (pool.empty()) return Instantiate(kind, _poolTransform.Get());
    const Handle<BuildingTemplate> building = pool.front();
    pool.RemoveAt(0);
    building->Owner().SetActive(true);
    return building;
}

void BuildingSpawner::ReturnToPool(BuildingTemplate& building) {
    building.Owner().SetActive(false);
    building.Owner().SetParent(_poolTransform.Get());
    _buildingPools.GetOrAdd(building.Name()).Add(&building);
}

}  // namespace Velmora
