/*
 * Carries a story case through its missions, from the first target to the closed case. `Init`
 * resets the progress, opens the route's list of revealed targets and books the first reward.
 * `AddIntel` then fills the bar until the target is revealed, and `CompleteCombat` gives the
 * booked reward, books the next and moves on or closes the case. Nearly every step finds its
 * content through `CaseId`, `Route` and `CurrentMissionId`, so the order in which these change
 * matters.
 */
#include "model/missions/cases/CaseProgressionModel.h"

#include "core/types/Describe.h"
#include "model/content/MapTables.h"
#include "model/content/NarrativeTables.h"
#include "model/content/ProgressionTables.h"
#include "model/content/StoryTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"

namespace Velmora::Model {
namespace {

// A start location qualifies even if it is locked at the start, an ordinary location only if it is
// not.
bool CanHideTarget(const Shared<MapLocations>& location) {
    return location->LocationType == MapLocationType::Start ||
           (location->LocationType == MapLocationType::Location && !location->LockedAtStart);
}

}  // namespace

DESCRIBE(CompletedStoryMission) {
    type.FIELDS(TargetId, Conclusion);
}

DESCRIBE(CaseProgressionModel) {
    type.Base<Model>().FIELDS(
        CaseId, Difficulty, CurrentMissionId, CurrentMissionMapLocationId, CurrentSpecialMomentId, RevealedTargets,
        TargetIdJustRevealed, MapTargetCoordinateX, MapTargetCoordinateY, Reward, PreviousReward, Random, Intel, Route,
        SpecialMomentActivated, CaseClosed, VerdictSelected, CompletedMissions, Report, MainTargetAvailable, Status,
        PreviousRoute, PreviousRouteCurrentMissionId, PreviousRouteRemainingTargets, PreviousRouteRevealedTargets);
}

void CaseProgressionModel::Init(int32_t caseId, int32_t difficulty, ModelCommandContext& context,
                                CashierModel& cashier) {
    // The case, difficulty, route and mission number must be set before the two calls at the end,
    // which look up content by them.
    CaseId = caseId;
    Difficulty = difficulty;
    Route = FirstRoute;
    CurrentMissionId = 1;
    CurrentMissionMapLocationId = "";
    CurrentSpecialMomentId = 1;
    Intel = 0;
    // Mixing in the case id gives two cases started at the same time different seeds.
    Random = RandomModel(RandomModel::SeedOf(context.Time) ^ caseId);
    SpecialMomentActivated = CaseClosed = VerdictSelected = false;
    Status = CaseStatus::None;
    PreviousRoute = TargetIdJustRevealed = -1;
    MapTargetCoordinateX = MapTargetCoordinateY = 0;
    CompletedMissions.clear();
    Report.clear();
    // Cleared before `UpdateReward` copies it to `PreviousReward`, so a new difficulty does not
    // begin with an entry of the last one.
    Reward = nullptr;

    AddTargetsRevealedAsStart(context.ContentManager);
    UpdateReward(context, cashier);
}

// `Init` always goes back to the first route and adds a list for it. From another route that works
// only if the first has no list left; on the first route itself, `StartNextDifficulty` removes the
// list.
std::optional<Refusal> CaseProgressionModel::NextDifficultyRefusal(const IContentManager& content) const {
    if (Difficulty >= MaxDifficulty) return std::nullopt;
    if (Route != FirstRoute) {
        if (auto refusal = UnvisitedRefusal(FirstRoute)) return refusal;
    }
    // A case that content no longer has would otherwise lose its record before the failure.
    RequireMissionDefinition(content, CaseId, FirstRoute);
    return std::nullopt;
}

std::optional<Refusal> CaseProgressionModel::VerdictRefusal() const {
    if (!CaseClosed) return Refuse(NoVerdict, "Cannot convict target, when case is not closed");
    if (VerdictSelected) return Refuse(NoVerdict, "Cannot convict target, target already convicted");
    return std::nullopt;
}

void CaseProgressionModel::StartNextDifficulty(ModelCommandContext& context, CashierModel& cashier) {
    if (Difficulty >= MaxDifficulty) return;
    // Checked before anything is removed, so a refusal leaves the progress as it was.
    if (const auto refusal = NextDifficultyRefusal(context.ContentManager)) refusal->Throw();
    RevealedTargets.Remove(Route);
    Init(CaseId, Difficulty + 1, context, cashier);
}

void CaseProgressionModel::UpdateReward(ModelCommandContext& context, CashierModel& cashier) {
    PreviousReward = Reward;
    // The service pulls for every wave that names a box, and books it as a solo mission's. Only the last is ever given.
    for (const auto& wave : GetCurrentMission(context.ContentManager)) {
        const std::string box = GetRewardBox(*wave, Difficulty);
        if (box.empty()) continue;
        Reward = cashier.PullGachabox(context, {.BoxId = box,
                                                .CurrencySource = CurrencySource::SoloMission,
                                                .RewardSource = RewardSource::SoloMission,
                                                .AmountOfPulls = GetRewardNumberPulls(*wave, Difficulty),
                                                .AvailableToPlayer = false});
    }
}

// With 100 needed and 80 gathered, 10 more gives 90 and nothing else happens, while 30 more stops
// at 100 and reveals the target. Later calls return at the equality test, so one filled bar
// reports and reveals once. A requirement of 0 equals an empty bar and reveals nothing.
void CaseProgressionModel::AddIntel(const IContentManager& content, int32_t amount) {
    if (CaseClosed) return;
    const int32_t needed = GetNextIntelRequirement(content);
    if (Intel == needed) return;
    if (Intel + amount < needed) {
        Intel += amount;
        return;
    }
    const auto definition = RequireCurrentMissionDefinition(content);
    Intel = needed;
    AddToReport(definition->GetAddToCasefileIntelGain());
    RevealTarget(content, *definition);
    Status = CaseStatus::JustGotFullIntel;
}

// A target shown from the start is not listed twice and does not count as just revealed, but its
// location is still set. Needs the list that `AddTargetsRevealedAsStart` made for the route.
void CaseProgressionModel::RevealTarget(const IContentManager& content, const StoryMissions& definition) {
    List<int32_t>& revealed = RevealedTargets.At(Route);
    if (!revealed.Contains(TargetIndex())) {
        TargetIdJustRevealed = TargetIndex();
        revealed.Add(TargetIndex());
    }
    CurrentMissionMapLocationId =
        definition.TargetLocationID.empty()
            ? Random.GetRandomElement(content.Table<MapLocationsList>().Where(CanHideTarget))->Id
            : definition.TargetLocationID;
}

void CaseProgressionModel::AddTargetsRevealedAsStart(const IContentManager& content) {
    const List<std::string> displayed = RequireCurrentMissionDefinition(content)->GetDisplayedTargetIds();
    List<int32_t>& revealed = RevealedTargets.Add(Route, {});
    // The position in the list is the target's index, so blanks are skipped but still counted:
    // "a", "", "c" reveals 0 and 2.
    for (int i = 0; i < displayed.Count(); ++i) {
        if (!displayed[i].empty()) revealed.Add(i);
    }
}

void CaseProgressionModel::AddToReport(const List<std::string>& textIds) {
    // The lists hold one text per target. One that is too short for the current target adds
    // nothing.
    if (textIds.HasIndex(TargetIndex())) Report.Add(textIds[TargetIndex()]);
}

std::optional<Refusal> CaseProgressionModel::UnvisitedRefusal(int32_t route) const {
    // A route has a list from the moment it is entered until it is removed, so a list marks a
    // route that cannot be entered afresh.
    if (!RevealedTargets.Contains(route)) return std::nullopt;
    return Refuse<InvalidOperationException>("LOC_ERROR_ROUTE_SWITCHING",
                                             "The switch from route {0} of case {1} is not finished", route, CaseId);
}

void CaseProgressionModel::RequireUnvisited(int32_t route) const {
    if (const auto refusal = UnvisitedRefusal(route)) refusal->Throw();
}

void CaseProgressionModel::SelectRoute(int32_t routeId, const IContentManager& content) {
    if (routeId == Route) return;
    RequireUnvisited(routeId);
    // The old route is recorded before `CurrentMissionId` and `Route` change, because the
    // remaining and revealed targets are read through them. Going from mission 3 of route 1 to
    // route 2 stores 1 and 3, then starts at mission 1.
    PreviousRoute = Route;
    PreviousRouteCurrentMissionId = CurrentMissionId;
    PreviousRouteRemainingTargets = GetRemainingTargetIds(content);
    PreviousRouteRevealedTargets = RevealedTargets.At(Route);
    CurrentMissionId = 1;
    Route = routeId;
    AddTargetsRevealedAsStart(content);
}

void CaseProgressionModel::FinishRouteSwitch() {
    if (!NewRouteSelected()) return;
    // Without its list the old route can be chosen again. This needs `PreviousRoute`, which is
    // therefore reset last.
    RevealedTargets.Remove(PreviousRoute);
    PreviousRouteRemainingTargets.reset();
    PreviousRouteRevealedTargets.reset();
    PreviousRoute = -1;
}

// True only for the call that sets the flag; `Init` clears it. Intel must exceed the trigger: with
// a trigger of 50, 50 is not enough and 51 is. Triggers below 1 are ignored.
bool CaseProgressionModel::ActivateSpecialMoment(const IContentManager& content) {
    if (SpecialMomentActivated) return false;
    const auto moments = GetSpecialMoments(content);
    for (int i = CurrentSpecialMomentId - 1; i < moments.Count(); ++i) {
        const int32_t trigger = moments[i]->IntelTrigger;
        if (trigger >= 1 && Intel > trigger) SpecialMomentActivated = true;
    }
    return SpecialMomentActivated;
}

void CaseProgressionModel::PayForMission(ModelCommandContext& context, CashierModel& cashier) const {
    // Only the first wave's cost is charged, however many waves follow. A mission without waves
    // throws before anything is paid.
    const auto wave = GetFirstWave(context.ContentManager);
    cashier.Pay(wave->CostType, GetCost(*wave, Difficulty), CurrencyTarget::CampaignMissionStart, context.Time);
}

int32_t CaseProgressionModel::CompleteCombat(bool victory, ModelCommandContext& context, CashierModel& cashier) {
    if (!victory) return 0;
    const IContentManager& content = context.ContentManager;
    const int32_t bonus = GetBattleXpBonus(content, 1).BonusXPCase;
    const auto definition = RequireCurrentMissionDefinition(content);
    const List<std::string> targets = definition->GetTargetIds();
    // Taken while `CurrentMissionId` still names the target just beaten.
    const CompletedStoryMission completed{targets[TargetIndex()],
                                          SuspectConclusion{definition->GetSuspectConclusion()[TargetIndex()]}};

    // After a load `Reward` is only a copy of the ledger's entry. The next one comes from the mission just won.
    if (Reward) Reward = cashier.GiveRewardEntryToPlayer(Reward->Id, context);
    UpdateReward(context, cashier);

    CompletedMissions.Add(completed);
    AddToReport(definition->GetAddToCasefilePostBattle());
    CurrentMissionMapLocationId = nullptr;
    // With three targets, the first win leads to mission 2. The second leads to mission 3 and
    // reveals that last target at once, without intel. The third closes the case and leaves the
    // number at 3. The reveal must follow the clearing of the location above, or its new location
    // would be lost.
    if (CurrentMissionId == targets.Count()) {
        CaseClosed = true;
    } else if (++CurrentMissionId == targets.Count()) {
        RevealTarget(content, *definition);
    }
    MapTargetCoordinateX = MapTargetCoordinateY = 0;
    Status = CaseStatus::MissionJustCompleted;
    Intel = 0;
    return bonus;
}

}  // namespace Velmora::Model
