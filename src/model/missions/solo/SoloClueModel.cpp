/*
 * Runs the battles on offer at the map's locations. A refresh drops expired sets, draws which open
 * locations get a challenge, and creates a set for each open location that has none. Each set
 * offers one mission at a time, with its reward pulled and its opponents drawn beforehand; a
 * victory replaces it at once, while a defeat leaves it until the player decides about the streak.
 * Sets, missions and the location queue all draw from the one stored Random, so a change in the
 * order of draws changes what follows.
 */
#include "model/missions/solo/SoloClueModel.h"

#include "core/Arithmetic.h"
#include "model/Time.h"
#include "model/VelmoraModel.h"
#include "model/content/Config.h"
#include "model/content/MissionTables.h"
#include "model/content/ProgressionTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/WireNames.h"
#include "model/world/LocationUnlock.h"

namespace Velmora::Model {
namespace {

constexpr int32_t c_seedLimit = std::numeric_limits<int32_t>::max();

Shared<RewardEntry> PrepareReward(ModelCommandContext& context, CashierModel& cashier, const std::string& box,
                                  int32_t pulls) {
    // The contents are settled now, so that they can be shown, but the entry is held back until it
    // is earned.
    return cashier.PullGachabox(context, {.BoxId = box,
                                          .CurrencySource = CurrencySource::SoloMission,
                                          .RewardSource = RewardSource::SoloMission,
                                          .AmountOfPulls = pulls,
                                          .AvailableToPlayer = false});
}

void PrepareMilestones(ModelCommandContext& context, CashierModel& cashier, SoloClueMissionSet& set,
                       const MapLocations& at) {
    set.Ms1RewardEntryId = PrepareReward(context, cashier, at.MileStoneReward1GachaBox, at.Milestone1NumberofPulls)->Id;
    set.Ms2RewardEntryId = PrepareReward(context, cashier, at.MileStoneReward2GachaBox, at.Milestone2NumberofPulls)->Id;
    // This depends on MilestoneRewardPoints, so the points must be set before the rewards are
    // prepared.
    if (!set.HasThirdMilestone()) return;
    set.Ms3RewardEntryId = PrepareReward(context, cashier, at.MileStoneReward3GachaBox, at.Milestone3NumberofPulls)->Id;
}

/// All sets expire on one grid of intervals, which starts at the epoch.
int64_t EndOfInterval(const Config& config, int64_t now) {
    const int64_t interval = MinutesToMillis(config.LocationChallengeIntervalInMins);
    // The result is later than now even on a boundary. With an interval of 60 minutes, 5,000,000
    // ms gives 7,200,000, and 7,200,000 itself gives 10,800,000, a whole interval on.
    return now - Remainder(now, interval) + interval;
}

}  // namespace

DESCRIBE(SoloClueModel) {
    InMissions(type).Base<Model>().FIELDS(Random, MissionSets, LocationQueue, LocationQueueIndex);
}

void SoloClueModel::Init(ModelCommandContext& context, CashierModel& cashier) {
    // The generator must be in place before the loop, since each new set draws from it.
    Random = RandomModel::FromTime(context.Time);
    for (const auto& location : context.ContentManager.Table<MapLocationsList>()) {
        // The sets made here all get a challenge; the limit on simultaneous challenges is applied
        // in DrawChallengeLocations, which is not used here.
        if (!location->LockedAtStart && !location->NotALocation)
            GenerateMissionSet(context, location->Id, cashier, true);
    }
}

void SoloClueModel::GenerateMissionSet(ModelCommandContext& context, const std::string& locationId,
                                       CashierModel& cashier, bool hasChallenge) {
    const IContentManager& content = context.ContentManager;
    const Config& config = GetConfig(content);
    const MapLocations& location = *content.Table<MapLocationsList>().Get(locationId);
    const auto& challenges = content.Table<LocationChallengesList>();
    if (challenges.empty()) throw KeyNotFoundException("There are no location challenges");

    const auto set = context.ModelService.Create<SoloClueMissionSet>();
    // A row is drawn for a set without a challenge too, because its milestones and its streak
    // difficulty come from that row.
    const auto challenge = Random.GetRandomElement(challenges);
    set->Id = challenge->Id;
    set->MilestoneRewardPoints = challenge->GetMilestoneRewards();
    if (hasChallenge) set->MissionCount = challenge->EasyBattles + challenge->ModerateBattles + challenge->HardBattles;
    set->MapLocationId = locationId;
    set->DisplayedDifficulty = location.GetDisplayedDifficulty();
    set->PowerRange = location.GetPowerRange();
    set->ExpirationTime = EndOfInterval(config, context.Time);
    // There is no defeat to settle yet, so the commands that cancel or continue a streak leave a
    // new set alone.
    set->LastMissionResultSolved = true;
    // This draw also moves the shared generator on, so leaving it out would change the missions
    // drawn after it.
    set->RandomSeed = Random.Next(c_seedLimit);
    PrepareMilestones(context, cashier, *set, location);

    // The streak is still 0 here, so a challenge starts at difficulty 1 if its row has any easy
    // battles.
    GenerateMission(context, *set,
                    hasChallenge ? set->GetStreakDifficulty(content) : config.DefaultGrindMissionDifficulty, cashier);
    // The set joins the list last, with NextMission filled in, because the searches by mission
    // read NextMission without a null check. If an earlier step throws, no half-built set is left
    // in the list.
    MissionSets.Add(set);
}

void SoloClueModel::GenerateMission(ModelCommandContext& context, SoloClueMissionSet& set, int32_t difficulty,
                                    CashierModel& cashier, FixedPoint factor) {
    const auto rows = context.ContentManager.Table<GrindMissionsList>().Where([&](const auto& row) {
        // A row without a location fits everywhere; one with a location fits only there.
        return row->Difficulty == difficulty && (row->Location.empty() || row->Location == set.MapLocationId);
    });
    if (rows.empty()) {
        throw KeyNotFoundException(
            Format("There is no grind mission of difficulty {0} for {1}", difficulty, set.MapLocationId));
    }

    const auto mission = context.ModelService.Create<SoloClueMission>();
    const auto row = Random.GetRandomElement(rows);
    mission->RandomSeed = Random.Next(c_seedLimit);
    mission->Id = row->Id;
    mission->Cost = row->CostAmount;
    mission->CostType = row->CostType;
    mission->Difficulty = difficulty;
    mission->MapLocationId = set.MapLocationId;
    // A mission ends with its set, however late in the interval it is created.
    mission->ExpirationTime = set.ExpirationTime;

    const auto reward = PrepareReward(context, cashier, row->GachaBoxUsed, row->NumberOfPulls);
    mission->RewardEntryId = reward->Id;
    mission->Rewards = reward->Items();
    // The opponents are drawn from the id, seed, difficulty and location assigned above, so this
    // must come after them.
    mission->GenerateOpponents(context, set, cashier, factor);

    set.NextMission = mission;
    // The factor is kept so that a later continue can multiply it further.
    set.OpponentDifficultyFactor = factor;
}

void SoloClueModel::RefreshMissions(const VelmoraModel& root, ModelCommandContext& context, CashierModel& cashier,
                                    const CaseContainerModel& cases) {
    const IContentManager& content = context.ContentManager;
    // Expired sets go first: they would otherwise take up challenge places and keep their
    // locations from getting a new set.
    DropExpiredSets(context.Time, root.CurrentBattleRefId, cashier);
    if (!LocationQueue || LocationQueue->empty()) FillLocationQueue(content);

    List<std::string> open;
    for (const auto& location : content.Table<MapLocationsList>()) {
        if (!location->NotALocation && IsLocationOpen(*location, cases)) open.Add(location->Id);
    }
    // The challenges are drawn before any set is created, because the number of free places is
    // worked out from the sets that exist.
    const List<std::string> challenged = DrawChallengeLocations(content, open);
    for (const std::string& id : open) {
        // A location that still has a set keeps it unchanged, even when it was drawn.
        if (!SetAt(id)) GenerateMissionSet(context, id, cashier, challenged.Contains(id));
    }
}

void SoloClueModel::DropExpiredSets(int64_t now, int64_t currentBattleRefId, CashierModel& cashier) {
    const auto isOver = [&](const auto& set) {
        // The set whose mission is being fought stays past its expiry, so that CompleteCombat can
        // still find it. A later refresh drops it.
        return !set->IsActive(now) && set->NextMission->RefId != currentBattleRefId;
    };
    // The loop runs over the filtered result and not over MissionSets, as its body removes from
    // MissionSets.
    for (const auto& set : MissionSets.Where(isOver)) {
        MissionSets.Remove(set);
        // Without a third milestone this cancels entry 0, as the service does.
        for (const int64_t id :
             {set->NextMission->RewardEntryId, set->Ms1RewardEntryId, set->Ms2RewardEntryId, set->Ms3RewardEntryId}) {
            cashier.CancelUngivenReward(id);
        }
    }
}

List<std::string> SoloClueModel::DrawChallengeLocations(const IContentManager& content, const List<std::string>& open) {
    List<std::string> unchallenged = open.Where([&](const std::string& id) {
        const auto set = SetAt(id);
        return !set || set->MissionCount < 1;
    });
    // Each remaining set takes a place, with or without a challenge. With a limit of 5 and 3 sets
    // left, up to 2 locations are drawn; at or over the limit, none.
    int places = GetConfig(content).MaxSimultaneousLocationPatrols - MissionSets.Count();
    List<std::string> drawn;
    while (places > 0 && !unchallenged.empty()) {
        const std::string next = GetNextLocation(content);
        // Locations from the queue that are closed or already challenged are passed over without
        // using a place. Removing the drawn one keeps it from being drawn twice. The loop ends
        // because each refilled queue holds every location, so those still waiting come up.
        if (unchallenged.RemoveAll([&](const std::string& id) { return id == next; }) == 0) continue;
        drawn.Add(next);
        --places;
    }
    return drawn;
}

void SoloClueModel::FillLocationQueue(const IContentManager& content) {
    List<std::string>& queue = LocationQueue.emplace();
    for (const auto& location : content.Table<MapLocationsList>()) queue.Add(location->Id);
    // Shuffles from the back: with 4 entries, the last changes places with one of indices 0 to 3,
    // then the third with one of 0 to 2, and so on. Each location therefore comes up once per
    // round.
    for (int n = queue.Count(); n >= 2; --n) std::swap(queue[Random.Next(n)], queue[n - 1]);
    LocationQueueIndex = 0;
}

std::string SoloClueModel::GetNextLocation(const IContentManager& content) {
    // This has to be a copy, since the refill below replaces the list that holds it.
    std::string next = (*LocationQueue)[LocationQueueIndex];
    // Refilling as soon as the last entry is taken sets the index back to 0, so it points at a
    // valid entry for the next call.
    if (++LocationQueueIndex == LocationQueue->Count()) FillLocationQueue(content);
    return next;
}

void SoloClueModel::RefreshMissionForLocation(ModelCommandContext& context, const std::string& locationId,
                                              CashierModel& cashier) {
    for (const auto& set : MissionSets.Where([&](const auto& other) { return other->MapLocationId == locationId; })) {
        MissionSets.Remove(set);
        // The replacement has no challenge, so its MissionCount is 0 and its difficulty is the
        // configured default.
        GenerateMissionSet(context, locationId, cashier, false);
    }
}

std::optional<Refusal> SoloClueModel::PaymentRefusal(int64_t missionRefId) const {
    if (GetMissionByRefId(missionRefId)) return std::nullopt;
    return Refuse("LOC_ERROR_MISSION_GONE", "Trying to pay for non-existing mission");
}

void SoloClueModel::PayForMission(int64_t missionRefId, ModelCommandContext& context, CashierModel& cashier) const {
    // Throws before anything is paid, and ensures that the mission looked up next is not empty.
    if (const auto refusal = PaymentRefusal(missionRefId)) refusal->Throw();
    const auto mission = GetMissionByRefId(missionRefId);
    cashier.Pay(mission->CostType, mission->Cost, CurrencyTarget::SoloMissionStart, context.Time);
}

int32_t SoloClueModel::CompleteCombat(bool victory, const SoloClueMission& mission, ModelCommandContext& context,
                                      CashierModel& cashier) {
    const auto set = SetOffering(mission.RefId);
    if (!set) throw Exception("Trying to complete non-existing mission");
    if (set->NextMission->Completed) throw Exception("Trying to complete already completed mission");
    // Read before anything changes, so a failed lookup leaves the set as it was.
    const int32_t bonus = GetBattleXpBonus(context.ContentManager, mission.Difficulty).BonusXPGrind;

    if (victory) _reward = cashier.GiveRewardEntryToPlayer(mission.RewardEntryId, context);
    set->LastMissionFailed = !victory;
    // After a defeat the result stays unsolved, and the streak and the mission are kept for the
    // player's decision to continue or cancel.
    set->LastMissionResultSolved = victory;
    if (!victory) return 0;

    set->NextMission->Completed = true;
    // The streak must grow before the two calls below, which both read it. Going from 2 to 3 gives
    // a milestone set at 3, and the next battle gets the difficulty for streak 3.
    ++set->WinStreak;
    set->GiveMilestones(context, cashier);
    GenerateMission(context, *set, set->GetStreakDifficulty(context.ContentManager), cashier);
    return bonus;
}

Shared<SoloClueMission> SoloClueModel::GetMissionByRefId(int64_t refId) const {
    const auto set = SetOffering(refId);
    return set ? set->NextMission : nullptr;
}

Shared<SoloClueMissionSet> SoloClueModel::GetMissionSetByLocationId(std::string_view locationId, int64_t now) const {
    // Unlike SetAt, this leaves out a set that has expired but is still kept for a running battle.
    return MissionSets.Find([&](const auto& set) { return set->MapLocationId == locationId && set->IsActive(now); });
}

bool SoloClueModel::HasActiveIncompleteMissionInLocation(std::string_view locationId, int64_t now) const {
    return static_cast<bool>(UnfinishedChallengeAt(locationId, now));
}

int32_t SoloClueModel::GetCurrentWinstreakForActiveIncompleteMissionInLocation(std::string_view locationId,
                                                                               int64_t now) const {
    const auto set = UnfinishedChallengeAt(locationId, now);
    // 0 can mean that there is no unfinished challenge or that one has not been won yet;
    // HasActiveIncompleteMissionInLocation tells them apart.
    return set ? set->WinStreak : 0;
}

bool SoloClueModel::CanSpawnNewMissions(int64_t now) const {
    // True with no sets at all, and also when those left have all expired.
    return !MissionSets.Any([&](const auto& set) { return set->IsActive(now); });
}

Shared<SoloClueMissionSet> SoloClueModel::SetAt(std::string_view locationId) const {
    // Expiry is ignored on purpose of the refresh: a location whose expired set is still in battle
    // does not get a second one.
    return MissionSets.Find([&](const auto& set) { return set->MapLocationId == locationId; });
}

Shared<SoloClueMissionSet> SoloClueModel::SetOffering(int64_t missionRefId) const {
    return MissionSets.Find([&](const auto& set) { return set->NextMission->RefId == missionRefId; });
}

Shared<SoloClueMissionSet> SoloClueModel::UnfinishedChallengeAt(std::string_view locationId, int64_t now) const {
    return MissionSets.Find([&](const auto& set) {
        // A set without a challenge has a MissionCount of 0, which no streak is below, so it is
        // not found here. Neither is a challenge won to its full length, though it goes on
        // offering battles.
        return set->MapLocationId == locationId && set->IsActive(now) && set->WinStreak < set->MissionCount;
    });
}

}  // namespace Velmora::Model
