#include "model/missions/timed/TimedMissionCommands.h"

#include "model/Time.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/Config.h"
#include "model/content/Killswitch.h"
#include "model/content/MissionTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/WireNames.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"

namespace Velmora::Model {
namespace {

using EscalationTypes = TimedMissionProgress::EscalationTypes;

bool IsRepeated(const List<int64_t>& refIds, int position) {
    return refIds.IndexOf(refIds[position]) < position;
}

}  // namespace

DESCRIBE(CheckTimedMissionsCommand) {
    type.Base<ModelCommand>().FIELDS(TimedMissionModel, CharacterInventoryDynamic, CashierModel, PlayerLevel);
}

void CheckTimedMissionsCommand::Execute(ModelCommandContext& context) {
    TimedMissionModel->GenerateNewMissions(CharacterInventoryDynamic->Inventory, context, *CashierModel);
}

DESCRIBE(BeginTimedMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(Player, SelectedMissionRefId, PlayerCharacterRefIds, TimedMissionModel,
                                                 Inventory, Cashier);
}

void BeginTimedMissionCommand::Execute(ModelCommandContext& context) {
    const IContentManager& content = context.ContentManager;
    PlayerLevelFeatures::RequireFeature(content, LevelupFeature::TimedMissions, Player->Level);
    const auto mission = TimedMissionModel->RequireMission(SelectedMissionRefId);
    if (mission->IsStarted) throw Exception("Mission already started");

    FixedPoint power;
    for (const auto& character : GetEligibleTeam(*mission->MissionData)) {
        character->IsReserved = true;
        character->UpdateStats(content);
        power += TimedMissionModel::GetContribution(*mission->MissionData, *character, content);
    }
    mission->Participants = PlayerCharacterRefIds;
    mission->TeamPower = power;
    mission->StartTime = context.Time;
    mission->IsStarted = true;
}

List<Shared<CharacterModel>> BeginTimedMissionCommand::GetEligibleTeam(const TimedMissions& row) const {
    List<Shared<CharacterModel>> team;
    for (const int64_t refId : PlayerCharacterRefIds) {
        const auto character = Inventory->GetItemByModelRef(refId);
        if (character->IsReserved || team.Contains(character)) throw Exception("Character is already reserved");
        if (character->Progression->Rarity < row.RarityMin) throw Exception("Character rarity too low for the mission");
        if (character->Progression->Rarity > row.RarityMax)
            throw Exception("Character rarity too high for the mission");
        team.Add(character);
    }
    return team;
}

DESCRIBE(CollectTimedMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(SelectedMissionRefId, TimedMissionModel, Inventory, Cashier,
                                                 PlayerModel, SocialMissionsModel, PlayerInfo);
}

void CollectTimedMissionCommand::Execute(ModelCommandContext& context) {
    const auto mission = TimedMissionModel->RequireMission(SelectedMissionRefId);
    RequireCollectable(*mission, context.Time);

    mission->EscalationType = RollEscalation(context.ContentManager);
    mission->EscalationResolved = mission->EscalationType == EscalationTypes::None;
    // A team that comes under fire stays out there.
    if (mission->EscalationType != EscalationTypes::Underfire) SetReserved(*Inventory, mission->Participants, false);

    mission->IsCollected = true;
    if (PlayerInfo) ++PlayerInfo->SAreasInvestigated;
    TimedMissionModel::GetRewards(context, *Cashier, *mission);

    if (TimedMissionModel->NextMissionSpawnTime <= 0) {
        const int32_t cooldown = GetConfig(context.ContentManager).TimedMissionCooldown;
        TimedMissionModel->NextMissionSpawnTime =
            context.Time + MinutesToMillis(mission->IsRushed ? 2 * cooldown : cooldown);
    }
}

void CollectTimedMissionCommand::RequireCollectable(const TimedMissionProgress& mission, int64_t now) const {
    if (!mission.IsStarted) throw Exception("Mission not started");
    if (mission.TimeRemaining(now) > 0) throw Exception("Mission not completed");
    if (mission.IsCollected) throw Exception("Mission already collected");
    const List<int64_t>& team = mission.Participants;
    for (int i = 0; i < team.Count(); ++i) {
        if (!Inventory->GetItemByModelRef(team[i])->IsReserved || IsRepeated(team, i)) {
            throw Exception("Character was never reserved");
        }
    }
}

EscalationTypes CollectTimedMissionCommand::RollEscalation(const IContentManager& content) {
    const auto isAllowed = [&](LevelupFeature unlock, Killswitch::GameFeature feature) {
        return PlayerLevelFeatures::HasUnlockedFeature(content, unlock, PlayerModel->Level) &&
               !Killswitch::IsFeatureKillswitched(content, feature);
    };
    const bool underfire = isAllowed(LevelupFeature::EscalationsUnderFire, Killswitch::GameFeature::UnderFire);
    const bool raid = isAllowed(LevelupFeature::EscalationsHighValueTarget, Killswitch::GameFeature::HVT);
    if (!underfire && !raid) return EscalationTypes::None;

    const Config& config = GetConfig(content);
    auto& missions = *TimedMissionModel;
    if (missions.Random.Next(100) >= missions.CurrentEscalationChange) {
        missions.CurrentEscalationChange += config.EscalationCumulativeChance;
        return EscalationTypes::None;
    }
    missions.CurrentEscalationChange = config.EscalationChance;
    if (SocialMissionsModel->EscalatedCount >= 1) {
        missions.NextMissionSpawnTime = 0;
        return EscalationTypes::None;
    }

    // Where both kinds are allowed they take turns.
    const bool isRaid = raid && (!underfire || missions.PreviousEscalationType != EscalationTypes::HighValueTarget);
    missions.PreviousEscalationType = isRaid ? EscalationTypes::HighValueTarget : EscalationTypes::Underfire;
    ++SocialMissionsModel->EscalatedCount;
    return missions.PreviousEscalationType;
}

DESCRIBE(RefreshTimedMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(SelectedMissionRefId, TimedMissionModel, CashierModel);
}

void RefreshTimedMissionCommand::Execute(ModelCommandContext& context) {
    const auto mission = TimedMissionModel->RequireMission(SelectedMissionRefId);
    if (mission->IsStarted) throw Exception("Mission already started");
    if (!mission->IsExpired(context.Time)) throw Exception("Mission not expired");
    TimedMissionModel->Discard(mission, *CashierModel);
}

DESCRIBE(SpeedUpTimedMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(SelectedMissionRefId, TimedMissionModel, Cashier);
}

void SpeedUpTimedMissionCommand::Execute(ModelCommandContext& context) {
    const auto mission = TimedMissionModel->RequireMission(SelectedMissionRefId);
    if (!mission->IsStarted) throw Exception("Mission not started");
    if (mission->IsCompleted) throw Exception("Mission already completed");
    const Config& config = GetConfig(context.ContentManager);
    const int32_t price =
        mission->GetSpeedupCost(context.Time, config.TimedMissionRushBaseCost, config.TimedMissionRushMinuteCost);
    // Without a time, as on the service: the currency must be one that does not recharge.
    if (!Cashier->CanAfford(config.TimedMissionRushCostType, price, 0)) throw Exception("Can't afford speedup");

    Cashier->Pay(config.TimedMissionRushCostType, price, CurrencyTarget::TimedMissionSpeedUp, 0);
    mission->IsRushed = mission->IsCompleted = true;
}

DESCRIBE(SetTimedMissionLocationCommand) {
    type.Base<ModelCommand>().FIELDS(TimedMissionModel, MissionRefId, X, Y);
}

void SetTimedMissionLocationCommand::Execute(ModelCommandContext&) {
    const auto mission = TimedMissionModel->RequireMission(MissionRefId);
    mission->MapCoordinateX = X;
    mission->MapCoordinateY = Y;
}

}  // namespace Velmora::Model
