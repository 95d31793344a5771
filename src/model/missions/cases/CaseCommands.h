/*
 * Declares the commands by which the player's choices reach the cases. Each holds its input as
 * plain fields and refers to the models it needs, with the case container common to all of them.
 * Check is const and reports a refusal, while Execute makes the change. A command with no Check
 * override adds no condition of its own.
 */
#pragma once

#include "model/missions/cases/CaseProgressionModel.h"

namespace Velmora::Model {

// Refreshes the list of cases that can be started. It takes no input besides the container.
class CheckAvailableCasesCommand : public ModelCommand {
public:
    // Written with class, as the member hides the type of the same name inside this class. The
    // other commands here do likewise.
    ModelRef<class CaseContainerModel> CaseContainerModel;

    CheckAvailableCasesCommand() = default;
    explicit CheckAvailableCasesCommand(ModelRef<class CaseContainerModel> cases) : CaseContainerModel(cases) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CheckAvailableCasesCommand>& type);
};

// Makes a case the current one. Depending on its state, this opens it, resumes it or raises its
// difficulty.
class SelectCaseCommand : public ModelCommand {
public:
    // Has to be a listed case, or a started one that is still open or has a difficulty left.
    int32_t SelectedCaseId = 0;
    ModelRef<class CaseContainerModel> CaseContainerModel;
    ModelRef<class CashierModel> CashierModel;

    SelectCaseCommand() = default;
    SelectCaseCommand(int32_t caseId, ModelRef<class CaseContainerModel> cases, ModelRef<class CashierModel> cashier)
        : SelectedCaseId(caseId), CaseContainerModel(cases), CashierModel(cashier) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SelectCaseCommand>& type);
};

/// The screens have shown the current case's news: a revealed target, a won mission or a new route.
class SetupCaseStatusCommand : public ModelCommand {
public:
    // Copied into the current case as it is. The braces give it the value zero until it is set.
    CaseProgressionModel::CaseStatus Status{};
    ModelRef<class CaseContainerModel> CaseContainerModel;

    SetupCaseStatusCommand() = default;
    // The parameters come in another order than the members, and the initialisers follow the
    // members.
    SetupCaseStatusCommand(ModelRef<class CaseContainerModel> cases, CaseProgressionModel::CaseStatus status)
        : Status(status), CaseContainerModel(cases) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetupCaseStatusCommand>& type);
};

/// Takes a route that a dialogue of the given battle offers.
class SelectCaseRouteCommand : public ModelCommand {
public:
    // Must be the Choice of a line in an allowed dialogue and have a mission definition in the
    // current case. It may equal the present route.
    int32_t RouteId = 0;
    ModelRef<class CaseContainerModel> CaseContainerModel;
    // Just read, for the PreMoment and Victory that narrow down the dialogues.
    ModelRef<class CombatModel> CombatModel;

    SelectCaseRouteCommand() = default;
    SelectCaseRouteCommand(ModelRef<class CaseContainerModel> cases, ModelRef<class CombatModel> combat,
                           int32_t routeId)
        : RouteId(routeId), CaseContainerModel(cases), CombatModel(combat) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SelectCaseRouteCommand>& type);
};

/// Remembers where the map put the pin of the revealed target.
class SetCaseTargetPositionCommand : public ModelCommand {
public:
    // Kept in whole numbers, and stored on the current case as its map target coordinates.
    int32_t X = 0;
    int32_t Y = 0;
    ModelRef<class CaseContainerModel> CaseContainerModel;

    SetCaseTargetPositionCommand() = default;
    SetCaseTargetPositionCommand(ModelRef<class CaseContainerModel> cases, int32_t x, int32_t y)
        : X(x), Y(y), CaseContainerModel(cases) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetCaseTargetPositionCommand>& type);
};

/// Convicts or spares the last target of the closed case, or the suspect of the tutorial's opening.
class SelectVerdictConclusionCommand : public ModelCommand {
public:
    ModelRef<class CaseContainerModel> CaseContainerModel;
    // Asked first, in Check as well as in Execute: while it wants the verdict scene shown, the
    // case container is not consulted.
    ModelRef<class FTUEModel> FTUEModel;
    ModelRef<class CashierModel> CashierModel;
    // Picks the box that is pulled, and for a case also which of two amounts is added to the
    // container's Baseline.
    bool Convicted = false;

    SelectVerdictConclusionCommand() = default;
    SelectVerdictConclusionCommand(ModelRef<class CaseContainerModel> cases, ModelRef<class FTUEModel> tutorial,
                                   ModelRef<class CashierModel> cashier, bool convicted)
        : CaseContainerModel(cases), FTUEModel(tutorial), CashierModel(cashier), Convicted(convicted) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SelectVerdictConclusionCommand>& type);

private:
    // Shared by the tutorial's verdict and that of a case. It can be const because it changes the
    // cashier through a reference and no field of the command.
    void GiveReward(ModelCommandContext& context) const;
};

}  // namespace Velmora::Model
