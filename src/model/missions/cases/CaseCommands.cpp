/*
 * Carries out what the player does with cases, from listing and selecting them to the verdict. The
 * commands that can be refused put their conditions in Check, and their Execute calls
 * RequireAccepted before it changes anything. Much of the work is left to the case container and
 * the current case, which hold the state. The verdict has two paths, as the tutorial's scene comes
 * before any rule about the current case.
 */
#include "model/missions/cases/CaseCommands.h"

#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"
#include "model/content/Config.h"
#include "model/content/GachaTables.h"
#include "model/content/NarrativeTables.h"
#include "model/content/StoryTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/tutorial/FTUEModel.h"

namespace Velmora::Model {
namespace {

constexpr auto c_routeRefused = "LOC_ERROR_ROUTE_REFUSED";

}  // namespace

DESCRIBE(CheckAvailableCasesCommand) {
    type.Base<ModelCommand>().FIELDS(CaseContainerModel);
}

void CheckAvailableCasesCommand::Execute(ModelCommandContext& context) {
    // There is no Check of its own here, since the list is rebuilt from content and from the cases
    // already started.
    CaseContainerModel->UpdateAvailableCases(context.ContentManager);
}

DESCRIBE(SelectCaseCommand) {
    type.Base<ModelCommand>().FIELDS(SelectedCaseId, CaseContainerModel, CashierModel);
}

std::optional<Refusal> SelectCaseCommand::Check(const CheckContext& context) const {
    return CaseContainerModel->SelectRefusal(SelectedCaseId, context.ContentManager);
}

void SelectCaseCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // The cashier goes along because opening a case or raising its difficulty needs it.
    CaseContainerModel->SelectCase(SelectedCaseId, context, *CashierModel);
}

DESCRIBE(SetupCaseStatusCommand) {
    type.Base<ModelCommand>().FIELDS(Status, CaseContainerModel);
}

std::optional<Refusal> SetupCaseStatusCommand::Check(const CheckContext&) const {
    return CaseContainerModel->RefuseWithoutCurrentCase("SetupCaseStatusCommand");
}

void SetupCaseStatusCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    CaseProgressionModel& current = *CaseContainerModel->GetCurrentCase();
    current.Status = Status;
    // Clears the mark of a newly revealed target; -1 stands for none.
    current.TargetIdJustRevealed = -1;
    current.FinishRouteSwitch();
}

DESCRIBE(SelectCaseRouteCommand) {
    type.Base<ModelCommand>().FIELDS(RouteId, CaseContainerModel, CombatModel);
}

std::optional<Refusal> SelectCaseRouteCommand::Check(const CheckContext& context) const {
    const IContentManager& content = context.ContentManager;
    if (auto refusal = CaseContainerModel->RefuseWithoutCurrentCase("SelectCaseRouteCommand")) return refusal;
    const CaseProgressionModel& current = *CaseContainerModel->GetCurrentCase();
    // The outcome of the battle, together with its PreMoment, decides which dialogues count. A
    // route offered by another dialogue does not pass.
    const List<int32_t> dialogues =
        current.GetAllowedNarrativeIds(content, CombatModel->PreMoment, CombatModel->Victory);
    // Both conditions must hold on the same line. For route 2, a line with Choice 2 in dialogue 10
    // counts if 10 is among the allowed dialogues.
    const auto offersRoute = [&](const auto& line) {
        return line->Choice == RouteId && dialogues.Contains(line->NarrativeId);
    };

    if (!content.Table<NarrativeList>().Any(offersRoute)) {
        return Refuse(c_routeRefused, "Route choice not allowed selected route: {0}, case:{1}", RouteId,
                      current.CaseId);
    }
    // A dialogue can offer a route for which this case has no mission, so the definition is
    // checked separately.
    if (!CaseProgressionModel::GetMissionDefinition(content, current.CaseId, RouteId)) {
        return Refuse(c_routeRefused,
                      "Cannot choose route that has no definition in kep, selected route: {0}, caseId: {1}", RouteId,
                      current.CaseId);
    }
    // Choosing the present route again is accepted here, before the test that asks for an
    // unvisited one.
    if (RouteId == current.Route) return std::nullopt;
    return current.UnvisitedRefusal(RouteId);
}

void SelectCaseRouteCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    CaseContainerModel->GetCurrentCase()->SelectRoute(RouteId, context.ContentManager);
}

DESCRIBE(SetCaseTargetPositionCommand) {
    type.Base<ModelCommand>().FIELDS(X, Y, CaseContainerModel);
}

std::optional<Refusal> SetCaseTargetPositionCommand::Check(const CheckContext&) const {
    return CaseContainerModel->RefuseWithoutCurrentCase("SetCaseTargetPositionCommand");
}

void SetCaseTargetPositionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    CaseProgressionModel& current = *CaseContainerModel->GetCurrentCase();
    current.MapTargetCoordinateX = X;
    current.MapTargetCoordinateY = Y;
    // Once the pin has its place, the target no longer counts as newly revealed.
    current.TargetIdJustRevealed = -1;
}

DESCRIBE(SelectVerdictConclusionCommand) {
    type.Base<ModelCommand>().FIELDS(CaseContainerModel, FTUEModel, CashierModel, Convicted);
}

std::optional<Refusal> SelectVerdictConclusionCommand::Check(const CheckContext&) const {
    // The tutorial's scene is accepted without looking at the cases, so there need not be a
    // current one.
    if (FTUEModel->ShouldShowVerdictScene()) return std::nullopt;
    return CaseContainerModel->VerdictRefusal();
}

void SelectVerdictConclusionCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // Asks the same question as Check and in the same order. It has to return here, because the
    // lines below dereference the current case.
    if (FTUEModel->ShouldShowVerdictScene()) {
        GiveReward(context);
        FTUEModel->MarkCurrentFTUEDone();
        return;
    }

    const auto current = CaseContainerModel->GetCurrentCase();
    // Index 1 holds the amount for a conviction and index 0 the one for sparing: with amounts 3
    // and 8, convicting adds 8. It is read before the reward is given, so a missing definition
    // throws while nothing has changed.
    const int32_t amount =
        current->RequireCurrentMissionDefinition(context.ContentManager)->GetBaseLineAmount()[Convicted ? 1 : 0];

    GiveReward(context);
    CaseContainerModel->Baseline += amount;
    current->VerdictSelected = true;
}

void SelectVerdictConclusionCommand::GiveReward(ModelCommandContext& context) const {
    const Config& config = GetConfig(context.ContentManager);
    const std::string& boxId = Convicted ? config.ConvictBoxId : config.SpareBoxId;
    // The row is needed for its number of pulls. The reward takes all of the box's MaxPulls in a
    // single call.
    const auto box = context.ContentManager.Table<GachaBoxList>().Get(
        [&](const auto& row) { return row->BoxId == boxId; }, "box '{0}'", boxId);
    CashierModel->PullGachabox(context, {.BoxId = boxId,
                                         .CurrencySource = CurrencySource::Verdict,
                                         .RewardSource = RewardSource::Verdict,
                                         .AmountOfPulls = box->MaxPulls});
}

}  // namespace Velmora::Model
