/*
 * Compares the player's models with the rules they must keep each time the game has settled, and
 * stops the simulation at the first command that breaks one. Check runs one method per area and
 * throws at the end if a test expectation has failed. Some checks look only at the present state,
 * while others compare it with what an earlier check stored: rewards given, case difficulties and
 * the history of the current battle. That memory is updated during the check itself, so each
 * method must run once per settled command.
 */
#include "Invariants.h"

#include <set>

#include "Models.h"
#include "core/types/Json.h"
#include "support/model/BattleChecks.h"

using namespace Velmora::Model;

namespace Testing {

void Invariants::Check() {
    CheckLedger();
    CheckCollection();
    CheckCases();
    CheckStreets();
    CheckErrands();
    CheckRaids();
    CheckBattle();
    // Expectations only record a failure and let the checks go on, so one report can hold several
    // broken rules. The exception then ends the run and names the command.
    if (::testing::Test::HasFailure()) throw Exception("An invariant is broken after " + _game.LastCommand);
}

void Invariants::CheckLedger() {
    const CashierModel& cashier = *_game.Root()->Cashier;
    for (const CurrencyType type : EnumValues<CurrencyType>())
        EXPECT_GE(cashier.GetCurrencyAmount(type, _game.Now()), 0) << EnumName(type);

    // Takes the old entries out and leaves _given empty, to be filled again below. An entry that
    // has been consumed since must still exist, with its time unchanged.
    for (const auto& [id, time] : std::exchange(_given, {})) {
        const auto entry = cashier.GetRewardEntryById(id);
        // A failed ASSERT leaves CheckLedger at once, as the next line needs the entry. Check
        // still runs the other areas before it throws.
        ASSERT_TRUE(entry) << "the given entry " << id << " was cancelled";
        EXPECT_EQ(entry->RewardGivenTime, time) << "entry " << id << " was given twice";
    }
    std::set<int64_t> ids;
    for (const auto& entry : cashier.RewardEntries) {
        EXPECT_TRUE(ids.insert(entry->Id).second) << "entry " << entry->Id;
        // Every start pulls the next tutorial battle's reward anew.
        if (entry->RewardSource == RewardSource::FTUE) continue;
        // Only entries that can be collected and have not been are watched until the next check.
        if (entry->AvailableToPlayer && !entry->IsConsumed()) _given.Set(entry->Id, entry->RewardGivenTime);
    }
}

void Invariants::CheckCollection() const {
    const VelmoraModel& root = *_game.Root();
    // This also finds a memory that is in two places.
    std::set<int64_t> refIds;
    // One set serves characters, memories and items alike, so an id may not be shared between
    // kinds either.
    const auto expectUnique = [&](const auto& model) { EXPECT_TRUE(refIds.insert(model->RefId).second); };

    // A copy, to which the worn memories are added without touching the player's inventory.
    auto memories = root.MemoryInventoryDynamic->Inventory;
    for (const auto& character : root.CharacterInventoryDynamic->Inventory) {
        expectUnique(character);
        memories.AddRange(character->MemoryContainer->GetAllMemories());
        // Experience must stay below what the next level needs: with 100 needed, 99 passes and 100
        // should already have raised the level. A negative need means there is no such limit.
        const int32_t needed = character->Progression->XpRequiredForLevel(_game.Content());
        EXPECT_TRUE(needed < 0 || character->Progression->CurrentLevelXP < needed) << character->ToString();
    }
    for (const auto& memory : memories) {
        expectUnique(memory);
        EXPECT_TRUE(memory->Level >= 1 && memory->Level <= 10);
    }
    for (const auto& item : root.XpItemInventoryDynamic->Inventory) expectUnique(item);
    for (const auto& material : root.EvolutionMaterialsDynamic->Materials) EXPECT_GE(material->Amount, 0);
}

void Invariants::CheckCases() {
    for (const auto& file : _game.Root()->CaseContainerDynamic->CurrentCases) {
        const int targets = file->RequireCurrentMissionDefinition(_game.Content())->GetTargetIds().Count();
        EXPECT_TRUE(file->CurrentMissionId >= 1 && file->CurrentMissionId <= targets);
        // Stores the new difficulty and compares it with the one from the last check, so a case
        // that goes from 2 to 1 fails.
        EXPECT_GE(file->Difficulty, std::exchange(_difficulties.GetOrAdd(file->CaseId), file->Difficulty));
        EXPECT_LE(file->Difficulty, CaseProgressionModel::MaxDifficulty);
        EXPECT_TRUE(file->CaseClosed || !file->VerdictSelected);
        // The reward entry exists from the start of the case but must not be open to collection
        // while the case is current.
        const auto reward = _game.Root()->Cashier->GetRewardEntryById(file->Reward->Id);
        EXPECT_TRUE(reward && !reward->AvailableToPlayer) << "case " << file->CaseId;
    }
}

void Invariants::CheckStreets() const {
    const VelmoraModel& root = *_game.Root();
    const Config& config = GetConfig(_game.Content());
    std::set<std::string> streets;
    for (const auto& set : root.SoloClueModelDynamic->MissionSets) {
        EXPECT_TRUE(streets.insert(set->MapLocationId).second) << set->MapLocationId;
        // Sets expire on whole multiples of the interval, not at an interval after they were made.
        // With 30 minutes, the time in milliseconds must divide by 1,800,000.
        EXPECT_EQ(set->ExpirationTime % (config.LocationChallengeIntervalInMins * c_minute), 0);
        const SoloClueMission& mission = *set->NextMission;
        const GrindMissions& row = *_game.Content().Table<GrindMissionsList>().Get(mission.Id);
        // The mission must have the shape its table row gives: a list per wave, and in each wave
        // as many ids, levels and rarities as enemies.
        EXPECT_EQ(mission.Opponents.Count(), row.Waves);
        for (const auto& [wave, ids] : mission.Opponents) {
            EXPECT_EQ(ids.Count(), row.EnemiesPerWave);
            EXPECT_EQ(mission.OpponentLevels.At(wave).Count(), row.EnemiesPerWave);
            EXPECT_EQ(mission.OpponentRarities.At(wave).Count(), row.EnemiesPerWave);
        }
    }

    const auto& evidence = root.EvidenceModelDynamic->Evidences;
    // Each piece of evidence on the map must be covered by the currency.
    EXPECT_LE(evidence.Count(), root.Cashier->GetCurrencyAmount(CurrencyType::Evidence, _game.Now()));
    for (const std::string& street : streets) {
        EXPECT_LE(evidence.Count([&](const auto& item) { return item->MapLocationId == street; }),
                  config.MaximumEvidencesPerLocation);
    }
}

void Invariants::CheckErrands() const {
    const VelmoraModel& root = *_game.Root();
    const auto& errands = root.TimedMissionsDynamic->CurrentMissions;
    EXPECT_LE(errands.Count(), TimedMissionModel::MaxMissions);
    const int32_t escalated = root.SocialMissonsModelDynamic->EscalatedCount;
    EXPECT_TRUE(escalated == 0 || escalated == 1) << escalated;

    // A multiset, so that a character sent to two places counts twice and fails below, where only
    // 0 or 1 can match.
    std::multiset<int64_t> away;
    for (const auto& errand : errands) {
        EXPECT_TRUE(errand->IsStarted || !errand->IsCollected);
        // An errand that escalates keeps its people away even after it has been collected.
        if (!errand->IsCollected || errand->IsEscalatingTo(TimedMissionProgress::EscalationTypes::Underfire))
            away.insert(errand->Participants.begin(), errand->Participants.end());
    }
    for (const auto& [id, mission] : _game.Mirrors<UnderfireMissionSharedModel>()) {
        const int own = mission->IndexOfParticipant(_game.PlayerId());
        // A negative index means the player has not joined. Once the rewards are collected the
        // characters are home again.
        if (own < 0 || mission->Participants[own].RewardsCollected) continue;
        away.insert(mission->Participants[own].Characters.begin(), mission->Participants[own].Characters.end());
    }
    // Works in both directions: whoever is away must be reserved, and whoever is reserved must be
    // away somewhere.
    for (const auto& character : root.CharacterInventoryDynamic->Inventory)
        EXPECT_EQ(away.count(character->RefId), character->IsReserved ? 1u : 0u) << character->ToString();
}

void Invariants::CheckRaids() const {
    for (const auto& [id, raid] : _game.Mirrors<HVTMissionSharedModel>()) {
        for (const auto& [player, participant] : raid->Participants) {
            EXPECT_TRUE(raid->Watchers.Contains(player));
            EXPECT_LE(participant->Attempts, raid->MaxAttempts);
        }
        // A set drops repeats, so claims of 4, 7 and 4 give 2 against 3 and fail.
        for (const auto& goal : raid->MissionsGoals)
            EXPECT_EQ(std::ssize(std::set(goal.Claimed->begin(), goal.Claimed->end())), goal.Claimed->Count());
    }
}

void Invariants::CheckBattle() {
    const Shared<CombatModel> combat = _game.Root()->Combat;
    // After a load the units lack their skills until the replay has come to an end.
    if (!combat || !combat->CombatAI || combat->Units.empty()) return;
    const int steps = combat->TurnActions.Count();
    // With 40 steps, as at the last check, and the replay at index 12, the battle is still being
    // replayed and is left alone. At index 39 it has caught up and is checked.
    if (combat->CurrentResumeIndex >= 0 && combat->CurrentResumeIndex < steps - 1 && steps == _battleSteps) return;

    // Stores the new id and compares the old one in a single step. A different battle starts with
    // an empty memory.
    if (std::exchange(_battleId, combat->RefId) != combat->RefId) {
        _battleSteps = 0;
        _playerUnits.clear();
        _spawns.clear();
    }
    // Steps are only ever added to a battle, also across a restart.
    EXPECT_GE(steps, std::exchange(_battleSteps, steps));
    CheckInvariants(*combat);
    CheckBattleHistory(*combat);

    using enum ActionType;
    // Between commands a battle may rest only on one of these steps. Any other would mean that it
    // stopped halfway through a turn.
    const List<ActionType> stops{CombatReady, PlayerInput, AutoplaySync, ChangeTeamControl, Victory, Defeat, Forfeit};
    const ActionType last = combat->TurnActions.back().Type;
    EXPECT_TRUE(stops.Contains(last)) << EnumName(last);
    EXPECT_EQ(combat->Victory, last == Victory);
}

/// What was recorded stays as it was, and the player's moves were those on offer.
void Invariants::CheckBattleHistory(const CombatModel& combat) {
    std::string playerUnits;
    for (const auto& unit : combat.Teams[Team::Player].Units)
        playerUnits += Format("{0}:{1} ", unit->Index, unit->CharacterModelRefId);
    // Empty means that this battle has not been seen before, so its first view becomes the
    // standard.
    if (_playerUnits.empty()) _playerUnits = playerUnits;
    EXPECT_EQ(playerUnits, _playerUnits) << "the player's side changed";

    List<std::string> spawns;
    for (const TurnAction& step : combat.TurnActions) {
        if (step.Type == ActionType::UnitSpawn) spawns.Add(Json::Write(*step.CharacterStats));
    }
    // Only the part that both lists share is compared, as later waves add spawns. The longer list
    // is kept for next time.
    for (int i = 0; i < std::min(spawns.Count(), _spawns.Count()); ++i)
        EXPECT_EQ(spawns[i], _spawns[i]) << "spawn snapshot " << i << " changed";
    if (spawns.Count() > _spawns.Count()) _spawns = spawns;

    // A raid forwards the moves of others.
    if (combat.CurrentBattleType == VelmoraModel::CombatMissionType::HVTMission) return;
    // Follows the offer through the history. After ClearTargets and AddTarget for (5, 0) and (6,
    // 0), a skill used as (6, 0) passes and one as (7, 0) fails.
    List<Move> offered;
    for (int i = 0; i < combat.TurnActions.Count(); ++i) {
        const TurnAction& step = combat.TurnActions[i];
        if (step.Type == ActionType::ClearTargets) offered.clear();
        if (step.Type == ActionType::AddTarget) offered.Add({step.TargetIndex, step.SkillIndex});
        if (step.Type == ActionType::UnitSkill && step.PlayerControlled) {
            EXPECT_TRUE(offered.Contains({step.TargetIndex, step.SkillIndex})) << "step " << i << " was not on offer";
        }
    }
}

}  // namespace Testing
