/*
 * Finds shared missions, raids and underfire missions, that the player could join, and tracks the
 * models that arrive. A search filters the discovery records and sends load commands for missions
 * that are not tracked yet; OnSharedModel receives shared models and enters them in the two maps
 * by id. Following is a separate matter, kept in SocialMissionsModel with the map coordinates. A
 * lookup by place therefore needs both: the followed position gives the id, and the map gives the
 * model.
 */
#include "game/map/SocialMissionsController.h"

#include "game/guilds/GuildController.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "model/VelmoraModel.h"
#include "model/content/MapTables.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"
#include "pipeline/CommandPipeline.h"

namespace Velmora {
namespace {

using namespace Model;
using namespace Model::Discovery;

// Both limits must leave a place free: 3 of 4 participants with 10 of 10 watchers is full.
bool HasRoom(const auto& record) {
    return record->Participants < record->ParticipantsMax && record->Watchers < record->WatchersMax;
}

/// The first of the missions that run longest, unless all are over.
template <class Record>
List<Shared<Record>> LongestRunning(const List<Shared<Record>>& records, int64_t now) {
    const auto endOf = [](const Shared<Record>& record) { return record->StartTime + record->Duration; };
    const auto best = std::ranges::max_element(records, {}, endOf);
    // Records ending at 150 and 140 give the first one. It still counts at time 150, but at 151
    // the result is empty. An empty list is caught before the iterator is read.
    if (best == records.end() || endOf(*best) < now) return {};
    return {*best};
}

Guid IdAt(const SocialMissionsModel::Positions& followed, int32_t x, int32_t y) {
    const auto position =
        followed.Find([&](const auto& p) { return p->MapCoordinateX == x && p->MapCoordinateY == y; });
    // An empty id means that the player follows no mission at that place.
    return position ? position->Id : Guid();
}

}  // namespace

SocialMissionsController::SocialMissionsController(Shared<Lumo::Sdk::CommandPipeline> pipeline)
    : _pipeline(std::move(pipeline)) {
    _pipeline->OnSharedModel.Add(this, &SocialMissionsController::OnSharedModel);
}

Shared<VelmoraModel> SocialMissionsController::Root() const {
    return _pipeline->Primary().Cast<VelmoraModel>();
}

void SocialMissionsController::LoadCurrentUnderfireMissions(const Shared<SocialMissionsModel>& socialMissions) {
    _pipeline->ExecuteCommand(New<LoadUnderFireMissions>(socialMissions));
}

void SocialMissionsController::LoadCurrentHVTMissions(const Shared<SocialMissionsModel>& socialMissions) {
    _pipeline->ExecuteCommand(New<LoadHVTMissions>(socialMissions));
}

Shared<HVTMissionSharedModel> SocialMissionsController::GetHVTMission(Guid id) const {
    // An id that is not tracked gives an empty pointer, so callers must test the result.
    return _hvtMissions.ValueOr(id);
}

Shared<UnderfireMissionSharedModel> SocialMissionsController::GetUnderfireMission(Guid id) const {
    return _underfireMissions.ValueOr(id);
}

Shared<HVTMissionSharedModel> SocialMissionsController::GetHVTByLocation(int32_t x, int32_t y) const {
    // Empty until the raid is both followed, which gives its position, and tracked, which gives
    // its model. The escalation relies on this when it waits for the successor.
    return GetHVTMission(IdAt(Root()->SocialMissonsModelDynamic->HighValueTargetMissions, x, y));
}

Shared<UnderfireMissionSharedModel> SocialMissionsController::GetUnderFireByLocation(int32_t x, int32_t y) const {
    return GetUnderfireMission(IdAt(Root()->SocialMissonsModelDynamic->UnderfireMissions, x, y));
}

Guid SocialMissionsController::GetHVTMissionGuid(const Shared<HVTMissionSharedModel>& mission) const {
    for (const auto& [id, tracked] : _hvtMissions) {
        // The map is keyed by id, so finding the id of a model means going through its entries.
        if (tracked == mission) return id;
    }
    return {};
}

void SocialMissionsController::OnSharedModel(Guid id, const Shared<SharedModel>& sharedModel) {
    const auto whenFollowedAreKnown = [&](auto step, const auto& mission) {
        // The followed missions may still have to load, so the step is bound with its own copies
        // of the id and the model. LoadModel supplies the last argument, the followed missions.
        _pipeline->LoadModel(Root()->SocialMissonsModelDynamic, Bind(this, std::bind_front(step, this, id, mission)));
    };
    if (const auto mission = sharedModel.As<UnderfireMissionSharedModel>()) {
        // Set before the mission is tracked, since the escalation reads the id from the model.
        mission->ModelId = id;
        whenFollowedAreKnown(&SocialMissionsController::OnUnderfireMission, mission);
    } else if (const auto raid = sharedModel.As<HVTMissionSharedModel>()) {
        whenFollowedAreKnown(&SocialMissionsController::StartWatchingRaid, raid);
        // A raid is tracked at once, whether or not it is followed. An underfire mission is
        // entered only in OnUnderfireMission, after the test for its end.
        _hvtMissions.Set(id, raid);
    }
}

void SocialMissionsController::OnUnderfireMission(Guid id, const Shared<UnderfireMissionSharedModel>& mission,
                                                  const Shared<SocialMissionsModel>& followed) {
    if (!followed->GetUnderFireById(id))
        _pipeline->ExecuteCommand(New<StartWatchingUnderfireMissionCommand>(followed, id));

    // A mission that is over is dropped unless the player joined it. With no time remaining, a
    // participant still has it tracked, while for a mere watcher it is pruned.
    if (mission->TimeRemaining(_pipeline->Time()) == 0 && !mission->IsJoined(_pipeline->PublicId())) {
        _pipeline->ExecuteCommand(New<PruneUnderfireMissionsCommand>(followed, id));
    } else {
        _underfireMissions.Set(id, mission);
    }
}

void SocialMissionsController::StartWatchingRaid(Guid id, const Shared<HVTMissionSharedModel>& raid,
                                                 const Shared<SocialMissionsModel>& followed) {
    // A model that arrives again for a followed raid sends no second command.
    if (followed->GetHVTById(id)) return;
    if (raid->Creator == _pipeline->PublicId()) {
        // The player's own raid already has its place on the map, in the creator's entry among the
        // watchers, and is followed there. For another player's raid no coordinates are sent.
        const auto creator = raid->Watchers.At(raid->Creator);
        _pipeline->ExecuteCommand(
            New<StartWatchingHVTMissionCommand>(followed, id, creator->MapCoordinateX, creator->MapCoordinateY));
    } else {
        _pipeline->ExecuteCommand(New<TryStartWatchingHVTMissionCommand>(Root()->Player, id, followed));
    }
}

void SocialMissionsController::SearchHVTMissions(Action<> missionFound) {
    // The guild whose model has arrived: until it has, the player searches as one without a guild.
    const auto& guilds = Game().GuildController;
    // The id is empty when guilds are switched off, when there is no guild controller, or when the
    // controller has no guild to give.
    const Guid guildId = IsKillswitched(GameFeature::Guilds) || !guilds ? Guid() : guilds->GuildId();
    if (guildId.IsEmpty()) return SearchRaidsWithoutGuild(std::move(missionFound));

    const auto onAnswer = [this, missionFound](const RaidRecords& raids) {
        // Every open raid of the guild that is not yet tracked is loaded, whereas a player without
        // a guild gets at most one from a search.
        LoadNewRaids(OpenToPlayer(raids), missionFound);
    };
    _pipeline->Discover<HVTMissionDiscovery>("GetByGuild", {DefaultBucket, guildId.ToString()}, Bind(this, onAnswer));
}

void SocialMissionsController::SearchRaidsWithoutGuild(Action<> missionFound) {
    const ModelRef<SocialMissionsModel> followed = Root()->SocialMissonsModelDynamic;
    const int32_t limit = _pipeline->ContentManager().Table<MapConfigList>().First()->HVTMaxNonGuildMissions;
    // Two limits apply here and not to the guild's search: the number of raids followed and the
    // time of the next search. With a limit of 3, a count of 3 already ends it.
    if (followed->GetHVTCount(false) >= limit || _pipeline->Time() < followed->NextNoGroupSearch) return;

    // Sent before the query and not with its answer, so the search is on record even if it finds
    // nothing.
    _pipeline->ExecuteCommand(New<SetHVTSearchTimeCommand>(followed));
    const auto onAnswer = [this, missionFound](const RaidRecords& raids) {
        // Full raids and the player's own are removed before the longest is chosen; otherwise one
        // of them could win and hide a raid that is open.
        LoadNewRaids(LongestRunning(OpenToPlayer(raids), _pipeline->Time()), missionFound);
    };
    _pipeline->Discover<HVTMissionDiscovery>("GetAllForNoGuild", {DefaultBucket}, Bind(this, onAnswer));
}

SocialMissionsController::RaidRecords SocialMissionsController::OpenToPlayer(const RaidRecords& raids) const {
    return raids.Where([&](const auto& raid) { return HasRoom(raid) && raid->Creator != _pipeline->PublicId(); });
}

void SocialMissionsController::LoadNewRaids(const RaidRecords& raids, const Action<>& missionFound) {
    const RaidRecords unknown = raids.Where([&](const auto& raid) { return !_hvtMissions.Contains(raid->ModelId); });
    for (const auto& raid : unknown) _pipeline->ExecuteCommand(New<LoadHVTMission>(raid->ModelId));
    // Called once for the whole batch, when the load commands have been sent, and not at all if
    // every raid was already tracked.
    if (!unknown.empty() && missionFound) missionFound();
}

void SocialMissionsController::SearchUnderfireMissions(Action<> missionFound) {
    const auto onAnswer = [this, missionFound](const UnderfireRecords& missions) {
        // Only missions that have called for support are offered, and only while they have room.
        const auto open =
            missions.Where([](const auto& mission) { return mission->SupportCalled && HasRoom(mission); });
        const UnderfireRecords best = LongestRunning(open, _pipeline->Time());
        // Only the one that runs longest is considered. If it is already tracked the search ends,
        // and the next longest is not loaded in its place.
        if (best.empty() || HasUnderfireMission(best[0]->ModelId)) return;
        _pipeline->ExecuteCommand(New<LoadUnderFireMission>(best[0]->ModelId));
        if (missionFound) missionFound();
    };
    _pipeline->Discover<UnderfireMissionDiscovery>("GetAll", {DefaultBucket}, Bind(this, onAnswer));
}

}  // namespace Velmora
