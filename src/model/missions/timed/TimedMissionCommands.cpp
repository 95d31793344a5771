/*
 * Carries a timed mission from offer to payout as commands: the board is brought up to date, a
 * team is sent, the wait may be bought off, and the result is collected or a lapsed offer dropped.
 * Commands hold a mission's id rather than the mission, and look it up in TimedMissionModel both
 * when they check and when they execute. IsStarted, IsCompleted and IsCollected on the mission
 * pass its state from one command to the next, while IsReserved on the characters keeps a team
 * from being sent twice. Collecting also rolls for an escalation, which shares its counter with
 * SocialMissionsModel.
 */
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

constexpr auto c_missionTaken = "LOC_ERROR_MISSION_TAKEN";
constexpr auto c_notCollectable = "LOC_ERROR_MISSION_NOT_READY";

// IndexOf finds the first occurrence, so an earlier index means that the id came before. In {7, 9,
// 7} position 2 finds index 0 and is repeated, while position 0 finds itself and is not.
bool IsRepeated(const List<int64_t>& refIds, int position) {
    return refIds.IndexOf(refIds[position]) < position;
}

}  // namespace

DESCRIBE(CheckTimedMissionsCommand) {
    type.Base<ModelCommand>().FIELDS(TimedMissionModel, CharacterInventoryDynamic, CashierModel, PlayerLevel);
}

// There is nothing to refuse here, and running it again does little harm to the schedule: one call
// adds at most one mission, and only once the spawn time has passed.
void CheckTimedMissionsCommand::Execute(ModelCommandContext& context) {
    TimedMissionModel->GenerateNewMissions(CharacterInventoryDynamic->Inventory, context, *CashierModel);
}

DESCRIBE(BeginTimedMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(Player, SelectedMissionRefId, PlayerCharacterRefIds, TimedMissionModel,
                                                 Inventory, Cashier);
}

std::optional<Refusal> BeginTimedMissionCommand::Check(const CheckContext& context) const {
    const IContentManager& content = context.ContentManager;
    if (auto refusal = PlayerLevelFeatures::FeatureRefusal(content, LevelupFeature::TimedMissions, Player->Level)) {
        return refusal;
    }
    if (auto refusal = TimedMissionModel->MissingMission(SelectedMissionRefId)) return refusal;
    const auto mission = TimedMissionModel->GetMissionProgressByRefId(SelectedMissionRefId);
    if (mission->IsStarted) return Refuse(c_missionTaken, "Mission already started");

    const TimedMissions& row = *mission->MissionData;
    List<Shared<CharacterModel>> team;
    // The size of the team is not compared with the row's CharacterAmount, which only decides how
    // many characters count towards the expected power.
    for (const int64_t refId : PlayerCharacterRefIds) {
        if (auto refusal = Inventory->RefuseUnlessHeld(refId, TeamUnfit)) return refusal;
        const auto character = Inventory->GetItemByModelRef(refId);
        // IsReserved is not set until Execute, so an id listed twice would pass that test both
        // times. The list of those already accepted catches it.
        if (character->IsReserved || team.Contains(character)) {
            return Refuse(TeamUnfit, "Character is already reserved");
        }
        if (character->Progression->Rarity < row.RarityMin) {
            return Refuse(TeamUnfit, "Character rarity too low for the mission");
        }
        if (character->Progression->Rarity > row.RarityMax) {
            return Refuse(TeamUnfit, "Character rarity too high for the mission");
        }
        team.Add(character);
    }
    return std::nullopt;
}

void BeginTimedMissionCommand::Execute(ModelCommandContext& context) {
    // Must come first: the mission and the characters looked up below are dereferenced without a
    // test, which relies on Check having found them.
    RequireAccepted(context);
    const IContentManager& content = context.ContentManager;
    const auto mission = TimedMissionModel->GetMissionProgressByRefId(SelectedMissionRefId);

    FixedPoint power;
    for (const int64_t refId : PlayerCharacterRefIds) {
        const auto character = Inventory->GetItemByModelRef(refId);
        character->IsReserved = true;
        // GetContribution reads built stats, so they are brought up to date first. Before the `::`
        // only types and namespaces are looked up, so TimedMissionModel there means the class and
        // not the member of that name.
        character->UpdateStats(content);
        power += TimedMissionModel::GetContribution(*mission->MissionData, *character, content);
    }
    mission->Participants = PlayerCharacterRefIds;
    // The power is fixed at departure. GetRewards compares this stored sum with the bonus targets,
    // so later changes to the characters do not alter the payout.
    mission->TeamPower = power;
    mission->StartTime = context.Time;
    mission->IsStarted = true;
}

DESCRIBE(CollectTimedMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(SelectedMissionRefId, TimedMissionModel, Inventory, Cashier,
                                                 PlayerModel, SocialMissionsModel, PlayerInfo);
}

CollectTimedMissionCommand::CollectTimedMissionCommand(int64_t missionRefId, ModelRef<class TimedMissionModel> missions,
                                                       ModelRef<CharacterInventoryModel> roster,
                                                       ModelRef<CashierModel> cashier,
                                                       ModelRef<class PlayerModel> player,
                                                       Shared<Discovery::PlayerDataInfoDiscovery> playerInfo,
                                                       ModelRef<class SocialMissionsModel> socialMissions)
    : SelectedMissionRefId(missionRefId),
      TimedMissionModel(missions),
      Inventory(roster),
      Cashier(cashier),
      PlayerModel(player),
      SocialMissionsModel(socialMissions),
      // The record travels by value; before the player's own has come, the count goes into a blank one.
      PlayerInfo(playerInfo ? std::move(playerInfo) : New<Discovery::PlayerDataInfoDiscovery>()) {}

std::optional<Refusal> CollectTimedMissionCommand::Check(const CheckContext& context) const {
    if (auto refusal = TimedMissionModel->MissingMission(SelectedMissionRefId)) return refusal;
    const TimedMissionProgress& mission = *TimedMissionModel->GetMissionProgressByRefId(SelectedMissionRefId);
    if (!mission.IsStarted) return Refuse(c_notCollectable, "Mission not started");
    if (mission.TimeRemaining(context.Time) > 0) return Refuse(c_notCollectable, "Mission not completed");
    if (mission.IsCollected) return Refuse(c_notCollectable, "Mission already collected");
    const List<int64_t>& team = mission.Participants;
    for (int i = 0; i < team.Count(); ++i) {
        if (auto refusal = Inventory->RefuseUnlessHeld(team[i], c_notCollectable)) return refusal;
        // Begin reserves each participant once, so a free or repeated character means that the
        // stored team does not match the roster.
        if (!Inventory->GetItemByModelRef(team[i])->IsReserved || IsRepeated(team, i)) {
            return Refuse(c_notCollectable, "Character was never reserved");
        }
    }
    return std::nullopt;
}

void CollectTimedMissionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    const auto mission = TimedMissionModel->GetMissionProgressByRefId(SelectedMissionRefId);

    mission->EscalationType = RollEscalation(context.ContentManager);
    // Without an escalation the mission is resolved at once, and the next GenerateNewMissions
    // discards it. Otherwise it stays on the board after collection and takes up one of the
    // MaxMissions places until it is marked resolved.
    mission->EscalationResolved = mission->EscalationType == EscalationTypes::None;
    // A team that comes under fire stays out there.
    if (mission->EscalationType != EscalationTypes::Underfire) SetReserved(*Inventory, mission->Participants, false);

    mission->IsCollected = true;
    if (PlayerInfo) ++PlayerInfo->SAreasInvestigated;
    TimedMissionModel::GetRewards(context, *Cashier, *mission);

    // A spawn time of 0 means that no clock is running, as when the board was full or the roll
    // above cleared it, so the roll has to come before this test. A clock that is already running
    // is left alone. With a cooldown of 30 minutes the next mission is due in 30, or in 60 if this
    // one was rushed.
    if (TimedMissionModel->NextMissionSpawnTime <= 0) {
        const int32_t cooldown = GetConfig(context.ContentManager).TimedMissionCooldown;
        TimedMissionModel->NextMissionSpawnTime =
            context.Time + MinutesToMillis(mission->IsRushed ? 2 * cooldown : cooldown);
    }
}

// Not a pure query: it draws from the model's random numbers and updates the chance, the previous
// type and the social count. Call it once for a collected mission. With both kinds locked or
// switched off it returns before it touches any of them.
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
    // Each miss raises the chance for the next mission, and a hit puts it back to the configured
    // start. Starting at 10 with a step of 5, two misses make it 20. A sum above 100 needs no
    // clamp, since it simply hits.
    if (missions.Random.Next(100) >= missions.CurrentEscalationChange) {
        missions.CurrentEscalationChange += config.EscalationCumulativeChance;
        return EscalationTypes::None;
    }
    missions.CurrentEscalationChange = config.EscalationChance;
    // One escalation at a time. The hit is spent all the same, as the chance was reset above, and
    // clearing the spawn time makes Execute start a new cooldown from now.
    if (SocialMissionsModel->EscalatedCount >= 1) {
        missions.NextMissionSpawnTime = 0;
        return EscalationTypes::None;
    }

    // Where both kinds are allowed they take turns.
    const bool isRaid = raid && (!underfire || missions.PreviousEscalationType != EscalationTypes::HighValueTarget);
    // Remembered for the next turn. With both allowed and None before, the first is
    // HighValueTarget, the second Underfire, the third HighValueTarget again.
    missions.PreviousEscalationType = isRaid ? EscalationTypes::HighValueTarget : EscalationTypes::Underfire;
    ++SocialMissionsModel->EscalatedCount;
    return missions.PreviousEscalationType;
}

DESCRIBE(RefreshTimedMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(SelectedMissionRefId, TimedMissionModel, CashierModel);
}

// Accepts the same offers that GenerateNewMissions would drop as lapsed: not started and past
// their expiry. A started mission is never discarded this way.
std::optional<Refusal> RefreshTimedMissionCommand::Check(const CheckContext& context) const {
    if (auto refusal = TimedMissionModel->MissingMission(SelectedMissionRefId)) return refusal;
    const auto mission = TimedMissionModel->GetMissionProgressByRefId(SelectedMissionRefId);
    if (mission->IsStarted) return Refuse(c_missionTaken, "Mission already started");
    if (!mission->IsExpired(context.Time)) return Refuse(c_missionTaken, "Mission not expired");
    return std::nullopt;
}

void RefreshTimedMissionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    TimedMissionModel->Discard(TimedMissionModel->GetMissionProgressByRefId(SelectedMissionRefId), *CashierModel);
}

DESCRIBE(SpeedUpTimedMissionCommand) {
    InMissions(type).Base<ModelCommand>().FIELDS(SelectedMissionRefId, TimedMissionModel, Cashier);
}

std::optional<Refusal> SpeedUpTimedMissionCommand::Check(const CheckContext& context) const {
    if (auto refusal = TimedMissionModel->MissingMission(SelectedMissionRefId)) return refusal;
    const auto mission = TimedMissionModel->GetMissionProgressByRefId(SelectedMissionRefId);
    if (!mission->IsStarted) return Refuse(c_notCollectable, "Mission not started");
    if (mission->IsCompleted) return Refuse(c_notCollectable, "Mission already completed");
    // Without a time, as on the service: the currency must be one that does not recharge.
    const Config& config = GetConfig(context.ContentManager);
    if (!Cashier->CanAfford(config.TimedMissionRushCostType, Price(context.Time, context.ContentManager), 0)) {
        return Refuse(NotEnoughCurrency, "Can't afford speedup");
    }
    return std::nullopt;
}

int32_t SpeedUpTimedMissionCommand::Price(int64_t now, const IContentManager& content) const {
    const Config& config = GetConfig(content);
    return TimedMissionModel->GetMissionProgressByRefId(SelectedMissionRefId)
        ->GetSpeedupCost(now, config.TimedMissionRushBaseCost, config.TimedMissionRushMinuteCost);
}

void SpeedUpTimedMissionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    const auto mission = TimedMissionModel->GetMissionProgressByRefId(SelectedMissionRefId);
    const Config& config = GetConfig(context.ContentManager);
    // Worked out from the same time as in Check, and before the flags below change the mission, so
    // the amount paid is the amount that was found affordable.
    const int32_t price = Price(context.Time, context.ContentManager);
    Cashier->Pay(config.TimedMissionRushCostType, price, CurrencyTarget::TimedMissionSpeedUp, 0);
    // IsRushed outlives the purchase: collecting reads it to double the cooldown.
    mission->IsRushed = mission->IsCompleted = true;
}

DESCRIBE(SetTimedMissionLocationCommand) {
    type.Base<ModelCommand>().FIELDS(TimedMissionModel, MissionRefId, X, Y);
}

// Only the mission's presence matters; the coordinates are stored as they come, whatever state the
// mission is in.
std::optional<Refusal> SetTimedMissionLocationCommand::Check(const CheckContext&) const {
    return TimedMissionModel->MissingMission(MissionRefId);
}

void SetTimedMissionLocationCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    const auto mission = TimedMissionModel->GetMissionProgressByRefId(MissionRefId);
    mission->MapCoordinateX = X;
    mission->MapCoordinateY = Y;
}

}  // namespace Velmora::Model
