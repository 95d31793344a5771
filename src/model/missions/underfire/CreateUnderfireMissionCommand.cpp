/*
 * Builds a new shared mission from a timed mission that escalated under fire, with the owner's
 * team as first participant, two different support missions and the rewards of all three parts.
 * Execute first plans each reward as a GachaPull, drawing from the mission's own random generator,
 * and only then lets the cashier carry out the pulls. Because that generator is seeded from the
 * timed mission's start time, the order of the draws is part of the result. EscalationResolved
 * ties the steps together: it makes the command due, and setting it at the end stops a second run
 * from creating another mission.
 */
#include "model/missions/underfire/CreateUnderfireMissionCommand.h"

#include "core/types/Describe.h"
#include "model/Time.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/MissionTables.h"
#include "model/content/SocialMissionTables.h"
#include "model/economy/BoxOpener.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/timed/TimedMissionProgress.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/PlayerModel.h"
#include "service/commands/Services.h"

namespace Velmora::Model {
namespace {

using Mission = UnderfireMissionSharedModel;

// Becomes ViewSlotsForOthers, which the discovery record gives out as WatchersMax.
constexpr int32_t c_maxWatchers = 15;

// The four character lists run in parallel: one index means the same character in each, in the
// order of `team`. SupportMission keeps its default 0, so the owner fills no support slot and
// shortens nothing.
Mission::Participant MakeOwner(Guid id, const PlayerModel& player, const List<Shared<CharacterModel>>& team) {
    return {
        .PlayerId = id,
        .PlayerName = player.GetFullName(),
        .Characters = team.Select([](const auto& character) { return character->RefId; }),
        .CharacterIds = team.Select([](const auto& character) { return character->GetId(); }),
        .CharacterLevels = team.Select([](const auto& character) { return character->Progression->Level; }),
        .CharacterRaritys = team.Select([](const auto& character) { return character->Progression->Rarity; }),
    };
}

// Fixes the random state of a pull without making it, which lets the caller plan every reward
// before any is granted. Each call takes one number from mission.Random, so moving a call changes
// the draws after it.
GachaPull PlanReward(Mission& mission, const std::string& box, int32_t pulls) {
    const int32_t state = mission.Random.GetRandomInRange(1, std::numeric_limits<int32_t>::max() - 1);
    return {.BoxId = box,
            .CurrencySource = CurrencySource::UnderfireMission,
            .RewardSource = RewardSource::UnderfireMission,
            .AmountOfPulls = pulls,
            .AvailableToPlayer = false,
            .RandomState = state};
}

// Draws again until it hits a row that is not yet among mission.SupportMissions, so the caller has
// to add the row before asking for the next. The reference points into the content table's row,
// not to a copy.
const UnderfireMissions& DrawUnusedSupportRow(Mission& mission, const IContentManager& content) {
    const auto& rows = content.Table<UnderfireMissionsList>();
    const auto isUsed = [&](const Shared<UnderfireMissions>& row) {
        return mission.SupportMissions.Any([&](const auto& support) { return support.MissionId == row->Id; });
    };
    // Without this test the loop below would never end once every row is taken.
    if (rows.All(isUsed)) throw Exception("An Underfire mission needs two different support missions");
    for (;;) {
        const auto row = mission.Random.GetRandomElement(rows);
        if (!isUsed(row)) return *row;
    }
}

// Gives an empty text when the row asks for no particular character, or when no character has both
// the wanted rarity and the row's alignment as its class; the second case is logged and does not
// stop the mission.
OptionalText DrawRequiredCharacter(const UnderfireMissions& row, const ModelCommandContext& context) {
    const int32_t rarity = row.SpecificCharacterRarityRequirement;
    if (rarity <= 0) return {};
    const auto candidates = context.ContentManager.Table<CharactersList>().Where([&](const auto& character) {
        return character->GetRarities().Contains(rarity) && character->ClassId == row.AlignmentRequirement;
    });
    // Seeded from the command's time and not drawn from mission.Random, so this choice does not
    // shift the draws for rows and rewards.
    if (!candidates.empty()) return RandomModel::FromTime(context.Time).GetRandomElement(candidates)->Id;

    context.LumoContext().LoggingService().Warn(
        [&] { return Format("Error finding character with rarity {0} to Under fire mission requirement.", rarity); });
    return {};
}

/// Returns the pull for its reward.
GachaPull AddSupportMission(Mission& mission, int32_t minutes, const ModelCommandContext& context) {
    const auto reduction = context.ContentManager.Table<UnderFireMissionReductionList>().Get(
        [&](const auto& row) { return row->MissionTimeMins == minutes; }, "{0} minutes", minutes);
    const UnderfireMissions& row = DrawUnusedSupportRow(mission, context.ContentManager);
    // Slots divides the reduction below, so a zero has to be caught first.
    if (row.Slots == 0) throw Exception(Format("Support mission '{0}' has no slots", row.Id));

    mission.MaxParticipants += row.Slots;
    // The reduction is shared out over the slots: 30 minutes over 3 slots is 1,800,000 / 3 =
    // 600,000 ms for each supporter.
    mission.SupportMissions.Add({
        .MissionId = row.Id,
        .Slots = row.Slots,
        .TeamSize = row.TeamSize,
        .AlignmentRequirement = row.AlignmentRequirement,
        .MinimumRarityRequirement = row.MinimumRarityRequirement,
        .RequiredCharacterId = DrawRequiredCharacter(row, context),
        .TimeReductionPerParticipant = MinutesToMillis(reduction->ReductionPerSupportMissionMins) / row.Slots,
    });
    return PlanReward(mission, row.RewardBox, row.NumberOfPulls);
}

}  // namespace

DESCRIBE(CreateUnderfireMissionCommand) {
    type.Base<ModelCommand>().FIELDS(OwnerId, MaxParticipants, Duration, PositionX, PositionY, TimedMission, Player,
                                     Cashier, CharacterInventory);
}

// Copies the map position now, and Execute uses these copies, so `timedMission` must already be
// attached here. The owner's id is not set because Execute takes it from the context.
CreateUnderfireMissionCommand::CreateUnderfireMissionCommand(ModelRef<PlayerModel> player,
                                                             ModelRef<TimedMissionProgress> timedMission,
                                                             ModelRef<CashierModel> cashier,
                                                             ModelRef<CharacterInventoryModel> roster)
    : PositionX(timedMission->MapCoordinateX),
      PositionY(timedMission->MapCoordinateY),
      TimedMission(timedMission),
      Player(player),
      Cashier(cashier),
      CharacterInventory(roster) {}

bool CreateUnderfireMissionCommand::IsDue() const {
    return TimedMission->IsEscalatingTo(TimedMissionProgress::EscalationTypes::Underfire);
}

std::optional<Refusal> CreateUnderfireMissionCommand::Check(const CheckContext&) const {
    // Nothing to do is no reason to refuse: the command is accepted and Execute returns early.
    if (!IsDue()) return std::nullopt;
    for (const int64_t refId : TimedMission->Participants) {
        if (auto refusal = CharacterInventory->RefuseUnlessHeld(refId, TeamUnfit)) return refusal;
    }
    return std::nullopt;
}

void CreateUnderfireMissionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // Check also lets through missions that are not due, so the test is needed again before
    // anything is built.
    if (!IsDue()) return;
    const TimedMissions& row = *context.ContentManager.Table<TimedMissionsList>().Get(TimedMission->MissionId);

    Mission mission(RandomModel::SeedOf(TimedMission->StartTime));
    mission.OwnerId = context.PublicId;
    mission.AlignmentId = row.BonusAlignmentId;
    mission.Duration = MinutesToMillis(row.EscalationTimeMins);
    mission.ViewSlotsForOthers = c_maxWatchers;
    mission.PositionX = PositionX;
    mission.PositionY = PositionY;
    mission.Participants.Add(
        MakeOwner(context.PublicId, *Player, CharacterInventory->GetTeam(TimedMission->Participants)));
    // Counts the owner. AddSupportMission adds its slots on top, so support missions of 3 and 2
    // slots give 1 + 3 + 2 = 6.
    mission.MaxParticipants = 1;

    // Everything is drawn, and every box found, before the first pull, so that broken content leaves the ledger as it
    // was.
    const GachaPull baseReward = PlanReward(mission, row.EscalationBaseRewardBox, row.EscalationBaseNumberOfPulls);
    List<GachaPull> supportRewards;
    for (int i = 0; i < Mission::SupportMissionCount; ++i)
        supportRewards.Add(AddSupportMission(mission, row.EscalationTimeMins, context));
    // The rows themselves are not used; the lookup is made so that an unknown box shows up before
    // the first pull.
    for (const GachaPull& pull : supportRewards) RowsOfBox(context.ContentManager, pull.BoxId);

    mission.Rewards = Cashier->PullGachabox(context, baseReward);
    // AddSupportMission appended one support mission for each pull, so the same index fits both
    // lists.
    for (int i = 0; i < supportRewards.Count(); ++i)
        mission.SupportMissions[i].Rewards = Cashier->PullGachabox(context, supportRewards[i]);
    // Set only after the pulls, so a pull that throws leaves the escalation due.
    TimedMission->EscalationResolved = true;
    context.CreateSharedModel(mission);
}

}  // namespace Velmora::Model
