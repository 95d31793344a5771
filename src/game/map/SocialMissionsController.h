#pragma once

#include "model/Sdk.h"

namespace Lumo::Sdk {
class CommandPipeline;
}

namespace Velmora {

namespace Model {
class HVTMissionSharedModel;
class UnderfireMissionSharedModel;
namespace Discovery {
struct HVTMissionDiscovery;
struct UnderfireMissionDiscovery;
}  // namespace Discovery
}  // namespace Model

/// Keeps the mirrors of the raids and Underfire missions that the player can see, starts following those that arrive,
/// and searches for other players' missions. Searches and look-ups by place need the player's `SocialMissionsModel`
/// to be loaded.
class SocialMissionsController final : public Object {
public:
    explicit SocialMissionsController(Shared<Lumo::Sdk::CommandPipeline> pipeline);

    /// Ask for the missions that the player follows; they arrive one by one.
    void LoadCurrentUnderfireMissions(const Shared<Model::SocialMissionsModel>& socialMissions);
    void LoadCurrentHVTMissions(const Shared<Model::SocialMissionsModel>& socialMissions);

    // These are empty for a mission that has not arrived.
    Shared<Model::HVTMissionSharedModel> GetHVTMission(Guid id) const;
    Shared<Model::UnderfireMissionSharedModel> GetUnderfireMission(Guid id) const;
    Shared<Model::HVTMissionSharedModel> GetHVTByLocation(int32_t x, int32_t y) const;
    Shared<Model::UnderfireMissionSharedModel> GetUnderFireByLocation(int32_t x, int32_t y) const;
    bool HasUnderfireMission(Guid id) const { return _underfireMissions.Contains(id); }

    /// A raid's model does not know its own id.
    Guid GetHVTMissionGuid(const Shared<Model::HVTMissionSharedModel>& mission) const;

    // These call back, once, only if they have asked for a new mission.
    void SearchHVTMissions(Action<> missionFound);
    void SearchUnderfireMissions(Action<> missionFound);

private:
    using RaidRecords = List<Shared<Model::Discovery::HVTMissionDiscovery>>;
    using UnderfireRecords = List<Shared<Model::Discovery::UnderfireMissionDiscovery>>;

    Shared<Model::VelmoraModel> Root() const;
    void OnSharedModel(Guid id, const Shared<Lumo::Sdk::SharedModel>& sharedModel);
    void OnUnderfireMission(Guid id, const Shared<Model::UnderfireMissionSharedModel>& mission,
                            const Shared<Model::SocialMissionsModel>& followed);
    void StartWatchingRaid(Guid id, const Shared<Model::HVTMissionSharedModel>& raid,
                           const Shared<Model::SocialMissionsModel>& followed);
    void SearchRaidsWithoutGuild(Action<> missionFound);
    RaidRecords OpenToPlayer(const RaidRecords& raids) const;
    void LoadNewRaids(const RaidRecords& raids, const Action<>& missionFound);

    Shared<Lumo::Sdk::CommandPipeline> _pipeline;
    OrderedMap<Guid, Shared<Model::UnderfireMissionSharedModel>> _underfireMissions;
    OrderedMap<Guid, Shared<Model::HVTMissionSharedModel>> _hvtMissions;
};

}  // namespace Velmora
