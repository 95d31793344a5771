/*
 * Keeps the cases a player has started, the ones that can be started and which one is current.
 * UpdateAvailableCases rebuilds the list from content, and SelectCase opens a case, resumes it or
 * moves it to the next difficulty. The refusal methods answer beforehand what SelectCase and the
 * commands would run into. The current case is found by its id, so callers must allow for there
 * being none.
 */
#include "model/missions/cases/CaseContainerModel.h"

#include "model/content/StoryTables.h"
#include "model/missions/WireNames.h"

namespace Velmora::Model {
namespace {

constexpr auto c_caseUnavailable = "LOC_ERROR_CASE_UNAVAILABLE";

}  // namespace

DESCRIBE(CaseContainerModel) {
    InMissions(type).Base<Model>().FIELDS(CurrentCaseId, CurrentCases, AvailableCaseIds, Random, Baseline);
}

// The result is empty if the case has not been started. SelectCase adds a case after this lookup
// fails, so it does not enter the same one twice.
Shared<CaseProgressionModel> CaseContainerModel::GetCurrentCaseById(int32_t caseId) const {
    return CurrentCases.Find([&](const auto& started) { return started->CaseId == caseId; });
}

std::optional<Refusal> CaseContainerModel::RefuseWithoutCurrentCase(std::string_view command) const {
    if (GetCurrentCase()) return std::nullopt;
    return Refuse("LOC_ERROR_NO_CASE", "{0}: CurrentCase is null: caseId: {1}", command, CurrentCaseId);
}

std::optional<Refusal> CaseContainerModel::VerdictRefusal() const {
    const auto current = GetCurrentCase();
    if (!current) return Refuse(NoVerdict, "Cannot convict target, current case is null");
    return current->VerdictRefusal();
}

// For callers that cannot go on without a case: it throws the refusal, so the dereference below
// has something to refer to.
CaseProgressionModel& CaseContainerModel::RequireCurrentCase(std::string_view command) const {
    if (const auto refusal = RefuseWithoutCurrentCase(command)) refusal->Throw();
    return *GetCurrentCase();
}

std::optional<Refusal> CaseContainerModel::SelectRefusal(int32_t caseId, const IContentManager& content) const {
    if (!CanSelect(caseId)) return Refuse(c_caseUnavailable, "Case file not available");
    // A closed case can go on just at its next difficulty, so that rule decides. An open one is
    // merely resumed and needs no further test.
    const auto started = GetCurrentCaseById(caseId);
    if (started && started->CaseClosed) return started->NextDifficultyRefusal(content);
    // Throws for a case that content no longer has.
    if (!started) CaseProgressionModel::RequireMissionDefinition(content, caseId, CaseProgressionModel::FirstRoute);
    return std::nullopt;
}

bool CaseContainerModel::NeedToUnlockNewCase() const {
    // A difficulty above zero shows that the case was closed before, since SelectCase raises it
    // for closed cases. A case reopened at difficulty 1 therefore counts as closed here.
    const auto wasClosed = [](const auto& started) { return started->CaseClosed || started->Difficulty != 0; };
    // The test for started cases is needed because All holds for an empty list.
    return !CurrentCases.empty() && !AvailableCaseIds.empty() && CurrentCases.All(wasClosed);
}

bool CaseContainerModel::CanSelect(int32_t caseId) const {
    // A case stays listed until the next update, also once it has been started.
    if (AvailableCaseIds.Contains(caseId)) return true;
    const auto started = GetCurrentCaseById(caseId);
    // A closed case at MaxDifficulty is the one kind of started case that fails here.
    return started && (!started->CaseClosed || started->Difficulty < CaseProgressionModel::MaxDifficulty);
}

void CaseContainerModel::UpdateAvailableCases(const IContentManager& content) {
    const auto& routes = content.Table<StoryMissionsList>();
    AvailableCaseIds.clear();
    for (const auto& row : routes) {
        // Looking at the first route alone keeps a case from being listed once for each of its
        // routes. Started cases are left out.
        if (row->Route == CaseProgressionModel::FirstRoute && !GetCurrentCaseById(row->CaseFile)) {
            AvailableCaseIds.Add(row->CaseFile);
        }
    }
}

void CaseContainerModel::SelectCase(int32_t caseId, ModelCommandContext& context, CashierModel& cashier) {
    // A started case that is still open is not changed; it just becomes current.
    if (const auto started = GetCurrentCaseById(caseId)) {
        if (started->CaseClosed) started->StartNextDifficulty(context, cashier);
    } else {
        // Comes before the creation, so that a case without a definition throws and nothing is
        // added to CurrentCases.
        CaseProgressionModel::RequireMissionDefinition(context.ContentManager, caseId,
                                                       CaseProgressionModel::FirstRoute);
        const auto opened = context.ModelService.Create<CaseProgressionModel>();
        // Set up before it joins the list, so an exception from Init leaves no half-made case
        // there.
        opened->Init(caseId, 0, context, cashier);
        CurrentCases.Add(opened);
    }
    // Set last, so the former case stays current if a step above throws.
    CurrentCaseId = caseId;
}

}  // namespace Velmora::Model
