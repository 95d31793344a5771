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

DESCRIBE(CheckAvailableCasesCommand) {
    type.Base<ModelCommand>().FIELDS(CaseContainerModel);
}

void CheckAvailableCasesCommand::Execute(ModelCommandContext& context) {
    CaseContainerModel->UpdateAvailableCases(context.ContentManager);
}

DESCRIBE(SelectCaseCommand) {
    type.Base<ModelCommand>().FIELDS(SelectedCaseId, CaseContainerModel, CashierModel);
}

void SelectCaseCommand::Execute(ModelCommandContext& context) {
    if (!CaseContainerModel->CanSelect(SelectedCaseId)) throw Exception("Case file not available");
    CaseContainerModel->SelectCase(SelectedCaseId, context, *CashierModel);
}

DESCRIBE(SetupCaseStatusCommand) {
    type.Base<ModelCommand>().FIELDS(Status, CaseContainerModel);
}

void SetupCaseStatusCommand::Execute(ModelCommandContext&) {
    CaseProgressionModel& current = CaseContainerModel->RequireCurrentCase("SetupCaseStatusCommand");
    current.Status = Status;
    current.TargetIdJustRevealed = -1;
    current.FinishRouteSwitch();
}

DESCRIBE(SelectCaseRouteCommand) {
    type.Base<ModelCommand>().FIELDS(RouteId, CaseContainerModel, CombatModel);
}

void SelectCaseRouteCommand::Execute(ModelCommandContext& context) {
    const IContentManager& content = context.ContentManager;
    CaseProgressionModel& current = CaseContainerModel->RequireCurrentCase("SelectCaseRouteCommand");
    const List<int32_t> dialogues =
        current.GetAllowedNarrativeIds(content, CombatModel->PreMoment, CombatModel->Victory);
    const auto offersRoute = [&](const auto& line) {
        return line->Choice == RouteId && dialogues.Contains(line->NarrativeId);
    };

    if (!content.Table<NarrativeList>().Any(offersRoute)) {
        throw Exception(Format("Route choice not allowed selected route: {0}, case:{1}", RouteId, current.CaseId));
    }
    if (!CaseProgressionModel::GetMissionDefinition(content, current.CaseId, RouteId)) {
        throw Exception(Format("Cannot choose route that has no definition in kep, selected route: {0}, caseId: {1}",
                               RouteId, current.CaseId));
    }
    current.SelectRoute(RouteId, content);
}

DESCRIBE(SetCaseTargetPositionCommand) {
    type.Base<ModelCommand>().FIELDS(X, Y, CaseContainerModel);
}

void SetCaseTargetPositionCommand::Execute(ModelCommandContext&) {
    CaseProgressionModel& current = CaseContainerModel->RequireCurrentCase("SetCaseTargetPositionCommand");
    current.MapTargetCoordinateX = X;
    current.MapTargetCoordinateY = Y;
    current.TargetIdJustRevealed = -1;
}

DESCRIBE(SelectVerdictConclusionCommand) {
    type.Base<ModelCommand>().FIELDS(CaseContainerModel, FTUEModel, CashierModel, Convicted);
}

void SelectVerdictConclusionCommand::Execute(ModelCommandContext& context) {
    if (FTUEModel->ShouldShowVerdictScene()) {
        GiveReward(context);
        FTUEModel->MarkCurrentFTUEDone();
        return;
    }

    const auto current = CaseContainerModel->GetCurrentCase();
    if (!current) throw Exception("Cannot convict target, current case is null");
    if (!current->CaseClosed) throw Exception("Cannot convict target, when case is not closed");
    if (current->VerdictSelected) throw Exception("Cannot convict target, target already convicted");
    const int32_t amount =
        current->GetCurrentMissionDefinition(context.ContentManager)->GetBaseLineAmount()[Convicted ? 1 : 0];

    GiveReward(context);
    CaseContainerModel->Baseline += amount;
    current->VerdictSelected = true;
}

void SelectVerdictConclusionCommand::GiveReward(ModelCommandContext& context) const {
    const Config& config = GetConfig(context.ContentManager);
    const std::string& boxId = Convicted ? config.ConvictBoxId : config.SpareBoxId;
    const auto box = context.ContentManager.Table<GachaBoxList>().Get(
        [&](const auto& row) { return row->BoxId == boxId; }, "box '{0}'", boxId);
    CashierModel->PullGachabox(context, {.BoxId = boxId,
                                         .CurrencySource = CurrencySource::Verdict,
                                         .RewardSource = RewardSource::Verdict,
                                         .AmountOfPulls = box->MaxPulls});
}

}  // namespace Velmora::Model
