#pragma once

#include "model/missions/cases/CaseProgressionModel.h"

namespace Velmora::Model {

/// The player's story cases: those started, those that can be, and the one being worked on.
class CaseContainerModel : public Model, public IAnalyzable {
public:
    /// 0 before the first.
    int32_t CurrentCaseId = 0;
    /// Every case ever started, oldest first.
    List<Shared<CaseProgressionModel>> CurrentCases;
    /// The cases not started at the last `UpdateAvailableCases`.
    List<int32_t> AvailableCaseIds;
    /// Only stored.
    Optional<RandomModel> Random;
    /// The sum of what the verdicts so far were worth.
    int32_t Baseline = 0;

    ModelList GetModels() const override { return {CurrentCases}; }

    /// These are empty for a case that was never started.
    Shared<CaseProgressionModel> GetCurrentCaseById(int32_t caseId) const;
    Shared<CaseProgressionModel> GetCurrentCase() const { return GetCurrentCaseById(CurrentCaseId); }
    /// Refuses in the name of `command` where that is empty.
    std::optional<Refusal> RefuseWithoutCurrentCase(std::string_view command) const;
    /// Throws the message of that refusal.
    CaseProgressionModel& RequireCurrentCase(std::string_view command) const;
    /// Why no verdict can be passed now, or nothing. The tutorial's verdict takes none of this.
    std::optional<Refusal> VerdictRefusal() const;

    /// A case waits to be started, and every started one has been closed at least once.
    bool NeedToUnlockNewCase() const;
    bool CanSelect(int32_t caseId) const;
    /// Why `SelectCase` would refuse the case, or nothing.
    std::optional<Refusal> SelectRefusal(int32_t caseId, const IContentManager& content) const;

    void UpdateAvailableCases(const IContentManager& content);
    /// Starts the case, returns to it, or begins its next difficulty.
    void SelectCase(int32_t caseId, ModelCommandContext& context, CashierModel& cashier);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<CaseContainerModel>& type);
};

}  // namespace Velmora::Model
