#pragma once

#include "core/Guid.h"
#include "game/map/pins/MapItem.h"

namespace Velmora {

namespace Model {
class CaseProgressionModel;
class HVTMissionSharedModel;
class TimedMissionProgress;
class UnderfireMissionSharedModel;
struct SocialMissionPosition;
}  // namespace Model

class UIAnimationBase;

/// The pin of a timed mission.
class AreaOfInterest final : public CountdownPin {
public:
    static void Describe(TypeBuilder<AreaOfInterest>& type);

    Handle<UIAnimationBase> EscalationAnim;
    Handle<UIAnimationBase> EscalationOutroAnim;

    void Init(Shared<Model::TimedMissionProgress> mission);
    const Shared<Model::TimedMissionProgress>& GetMission() const { return _mission; }

    bool IsStale() const override;
    void UpdateLockedState() override;
    Spot StoredSpot() const override;
    void StoreSpot(Spot spot) const override;

private:
    void OnUpdate() override;

    Handle<Engine::SceneObject> _lockedRoot;
    Handle<Engine::Label> _unlockedAt;
    Shared<Model::TimedMissionProgress> _mission;
};

/// The pin of the current case's target, from when the intel reveals them until they are dealt with.
class MapCaseTarget final : public MissionPin {
public:
    static void Describe(TypeBuilder<MapCaseTarget>& type);
    /// Empty unless the current case has a target to show.
    static Shared<Model::CaseProgressionModel> DueCase();

    /// May be called again, for the case's next target.
    void Init(Shared<Model::CaseProgressionModel> file);

    bool IsStale() const override { return _case != DueCase(); }
    Spot StoredSpot() const override;
    void StoreSpot(Spot spot) const override;

private:
    Handle<Engine::Image> _targetImage;
    Shared<Model::CaseProgressionModel> _case;
};

/// The pin of a shared mission that the player follows. It stays blank until the mission has arrived.
class SocialMissionPin : public CountdownPin {
public:
    static void Describe(TypeBuilder<SocialMissionPin>& type);

    Handle<UIAnimationBase> EscalateIntroAnim;

    void Init(Shared<Model::SocialMissionPosition> position);
    Guid MissionId() const;

    Spot StoredSpot() const override;
    bool GivesWay() const override { return true; }

protected:
    Shared<Model::SocialMissionPosition> _position;
};

class MapHVTMission final : public SocialMissionPin {
public:
    static void Describe(TypeBuilder<MapHVTMission>& type);

    Shared<Model::HVTMissionSharedModel> MissionModel() const;
    bool IsStale() const override;
    void StoreSpot(Spot spot) const override;

private:
    void OnUpdate() override;
};

class MapUnderfireMission final : public SocialMissionPin {
public:
    static void Describe(TypeBuilder<MapUnderfireMission>& type);

    Shared<Model::UnderfireMissionSharedModel> MissionModel() const;
    bool IsStale() const override;
    void StoreSpot(Spot spot) const override;

private:
    void OnUpdate() override;
};

}  // namespace Velmora
