#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Velmora {

/// A building that flies past the skycar.
class BuildingTemplate final : public Engine::Component {
public:
    struct Flight {
        Engine::Vec3 Start;
        Engine::Vec3 Velocity;
        float Lifetime = 10;
        /// Its vertical scale over its life.
        Engine::Curve Height;
    };

    static void Describe(TypeBuilder<BuildingTemplate>& type);

    /// Buildings of one name can stand in for each other.
    const std::string& Name() const { return Owner().Name(); }
    /// Without a callback it is destroyed at the end.
    void Init(Flight flight, float currentLifetime, Action<BuildingTemplate&> endCallback);

private:
    void OnUpdate() override;
    void SetCurrentPosition();

    /// Turns it by a random number of right angles for each flight.
    bool _rotate = false;
    /// What is turned; by default the whole.
    Handle<Engine::SceneObject> _buildingRotationTransform;

    Flight _flight;
    float _currentLifetime = 0;
    Action<BuildingTemplate&> _callback;
};

/// The buildings of a ride, near and far.
class TransitionBuildingData final : public Engine::DataAsset {
public:
    struct BuildingEntry {
        static void Describe(TypeBuilder<BuildingEntry>& type);

        Handle<BuildingTemplate> Value;
        int32_t Weight = 0;
    };

    static void Describe(TypeBuilder<TransitionBuildingData>& type);

    List<BuildingEntry> Buildings;
    List<BuildingEntry> BackgroundBuildings;
};

/// Sends buildings off from its spawn points, along their forward axes, and reuses those that have landed. The route is
/// full from the first frame.
class BuildingSpawner final : public Engine::Component {
public:
    static void Describe(TypeBuilder<BuildingSpawner>& type);

    void ChangeBuildingSet(const Shared<TransitionBuildingData>& set) { _buildingSet = set; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void SpawnBuildings(float age);
    void PlaceBuilding(const Handle<BuildingTemplate>& kind, Engine::SceneObject& point, float age);
    Handle<BuildingTemplate> GetFromPool(const Handle<BuildingTemplate>& kind);
    void ReturnToPool(BuildingTemplate& building);

    Shared<TransitionBuildingData> _buildingSet;
    /// Rounds a second.
    float _spawnRate = 2;
    float _speed = 10;
    float _lifetime = 10;
    /// By default its own object, as is the pool's.
    List<Handle<Engine::SceneObject>> _mainSpawnPoints;
    /// For the background buildings.
    List<Handle<Engine::SceneObject>> _secondarySpawnPoints;
    Handle<Engine::SceneObject> _poolTransform;
    Engine::Curve _heightCurve;
    /// How far up or down a building may be moved.
    float _heightRandomization = 0;

    OrderedMap<std::string, List<Handle<BuildingTemplate>>> _buildingPools;
    float _timer = 0;
};

}  // namespace Velmora
