#pragma once

#include "game/map/pins/MapItem.h"

namespace Velmora {

namespace Model {
class DailyDungeonMission;
class SoloClueMissionSet;
struct MapLocations;
}  // namespace Model

/// One battle of a street's challenge.
class MapStreakIcon final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MapStreakIcon>& type);

    void SetWon(bool won);

private:
    Handle<Engine::SceneObject> _filled;
    Handle<Engine::SceneObject> _empty;
};

/// The pin of a street, or of the place of the daily dungeons. A locked one shows nothing but its name and its lock.
class MapLocation final : public MapItem {
public:
    static void Describe(TypeBuilder<MapLocation>& type);
    static bool GetsPin(const Model::MapLocations& row);

    std::string Id;
    Shared<Model::MapLocations> LocationDefinition;

    void Init(Shared<Model::MapLocations> row);
    bool IsStale() const override;
    void UpdateLockedState() override;
    bool IsLocked() const { return _locked; }

    void SetAsPlayerLocation(bool active);

    // What there is to do here: each refresh clears it, and adds it again.
    void ClearNotification();
    void AddDailyDungeon(const Model::DailyDungeonMission& mission);
    void AddClue(Shared<Model::SoloClueMissionSet> set);
    bool HasSoloClueMission() const { return bool(_missionSet); }
    /// Shows the streak of the challenge added since the last clearing.
    void UpdateMissionStreak();

    /// Says what opens the place.
    void OnLockedClick();

private:
    void OnUpdate() override;
    void ShowLit(bool isLit);

    Handle<Engine::Image> _locationBackground;
    Handle<Engine::Label> _locationTypeText;
    Handle<Engine::SceneObject> _timerRoot;
    Handle<Engine::Label> _timerText;
    Handle<Engine::SceneObject> _playerIndicatorRoot;
    Handle<Engine::SceneObject> _notificationBadge;
    Handle<Engine::SceneObject> _lockedRoot;
    Handle<Engine::Label> _unlockedAt;
    List<Handle<MapStreakIcon>> _missionChain;

    bool _locked = false;
    Shared<Model::SoloClueMissionSet> _missionSet;
};

}  // namespace Velmora
