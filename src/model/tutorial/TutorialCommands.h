#pragma once

#include "model/content/TutorialTables.h"

namespace Velmora::Model {

struct Move;

// At every start, in this order.

class FetchFTUEStepsCommand : public ModelCommand {
public:
    ModelRef<class FTUEModel> FTUEModel;

    FetchFTUEStepsCommand() = default;
    explicit FetchFTUEStepsCommand(ModelRef<class FTUEModel> tutorial) : FTUEModel(tutorial) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<FetchFTUEStepsCommand>& type);
};

/// Replaces every uncollected tutorial reward by a fresh pull for the next battle.
class FetchFTUEBattlesCommand : public ModelCommand {
public:
    ModelRef<class FTUEBattlesModel> FTUEBattlesModel;
    ModelRef<CashierModel> Cashier;

    FetchFTUEBattlesCommand() = default;
    FetchFTUEBattlesCommand(ModelRef<class FTUEBattlesModel> battles, ModelRef<CashierModel> cashier)
        : FTUEBattlesModel(battles), Cashier(cashier) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<FetchFTUEBattlesCommand>& type);
};

class SyncFTUEStepsToCheckpointCommand : public ModelCommand {
public:
    ModelRef<class FTUEModel> FTUEModel;
    /// Sent, but not read.
    ModelRef<CashierModel> Cashier;

    SyncFTUEStepsToCheckpointCommand() = default;
    SyncFTUEStepsToCheckpointCommand(ModelRef<class FTUEModel> tutorial, ModelRef<CashierModel> cashier)
        : FTUEModel(tutorial), Cashier(cashier) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SyncFTUEStepsToCheckpointCommand>& type);
};

class ResetPostFTUEUnconsumedRewardConsumeCommand : public ModelCommand {
public:
    ModelRef<class FTUEModel> FTUEModel;

    ResetPostFTUEUnconsumedRewardConsumeCommand() = default;
    explicit ResetPostFTUEUnconsumedRewardConsumeCommand(ModelRef<class FTUEModel> tutorial) : FTUEModel(tutorial) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ResetPostFTUEUnconsumedRewardConsumeCommand>& type);
};

// During play.

/// Finishes the current step. The id of any other is ignored, so a repeated click does no harm.
class MarkFTUEStepCompleteCommand : public ModelCommand {
public:
    ModelRef<class FTUEModel> FTUEModel;
    /// Absent outside a battle.
    ModelRef<class CombatModel> CombatModel;
    OptionalText Id;

    MarkFTUEStepCompleteCommand() = default;
    MarkFTUEStepCompleteCommand(ModelRef<class FTUEModel> tutorial, const Shared<class CombatModel>& combat,
                                std::string id);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<MarkFTUEStepCompleteCommand>& type);

private:
    /// Empty for a runner of another shape. Throws where its numbers are not numbers.
    static std::optional<Move> ForcedMove(std::string_view runner);
};

/// Books the outcome of a tutorial battle, with its reward and its experience.
class MarkFTUEBattleCompleteCommand : public ModelCommand {
public:
    ModelRef<class CombatModel> CombatModel;
    ModelRef<class FTUEBattlesModel> FTUEBattlesModel;
    ModelRef<CashierModel> Cashier;
    /// The battle's waves.
    List<Shared<struct FTUEBattles>> FTUEBattles;

    MarkFTUEBattleCompleteCommand() = default;
    MarkFTUEBattleCompleteCommand(ModelRef<class CombatModel> combat, ModelRef<class FTUEBattlesModel> battles,
                                  ModelRef<CashierModel> cashier, List<Shared<struct FTUEBattles>> waves)
        : CombatModel(combat), FTUEBattlesModel(battles), Cashier(cashier), FTUEBattles(std::move(waves)) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<MarkFTUEBattleCompleteCommand>& type);
};

}  // namespace Velmora::Model
