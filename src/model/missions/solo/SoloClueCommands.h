#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class SoloClueMissionSet;

/// Brings the mission sets up to date; the screens run it before they show any.
class CheckSoloCluesCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;
    ModelRef<class SoloClueModel> SoloClueModel;
    ModelRef<class CashierModel> CashierModel;
    ModelRef<PlayerModel> Player;
    ModelRef<class CaseContainerModel> CaseContainerModel;
    /// Where the player stands. It is sent, but not read.
    OptionalText IgnoreLocation;

    CheckSoloCluesCommand() = default;
    CheckSoloCluesCommand(ModelRef<VelmoraModel> root, ModelRef<class SoloClueModel> soloClues,
                          ModelRef<class CashierModel> cashier, ModelRef<PlayerModel> player,
                          ModelRef<class CaseContainerModel> cases, std::string ignoreLocation)
        : Velmora(root),
          SoloClueModel(soloClues),
          CashierModel(cashier),
          Player(player),
          CaseContainerModel(cases),
          IgnoreLocation(std::move(ignoreLocation)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CheckSoloCluesCommand>& type);
};

/// After a defeat, starts the chain again from its first battle.
class CancelLocationChallengeStreakCommand : public ModelCommand {
public:
    ModelRef<SoloClueMissionSet> MissionSet;
    ModelRef<class SoloClueModel> SoloClueModel;
    ModelRef<CashierModel> Cashier;

    CancelLocationChallengeStreakCommand() = default;
    CancelLocationChallengeStreakCommand(ModelRef<SoloClueMissionSet> set, ModelRef<class SoloClueModel> soloClues,
                                         ModelRef<CashierModel> cashier)
        : MissionSet(set), SoloClueModel(soloClues), Cashier(cashier) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CancelLocationChallengeStreakCommand>& type);
};

/// After a defeat, pays to keep the streak and face stronger opponents.
class ContinueLocationChallengeStreakCommand : public ModelCommand {
public:
    ModelRef<SoloClueMissionSet> MissionSet;
    ModelRef<class SoloClueModel> SoloClueModel;
    ModelRef<CashierModel> Cashier;

    ContinueLocationChallengeStreakCommand() = default;
    ContinueLocationChallengeStreakCommand(ModelRef<SoloClueMissionSet> set, ModelRef<class SoloClueModel> soloClues,
                                           ModelRef<CashierModel> cashier)
        : MissionSet(set), SoloClueModel(soloClues), Cashier(cashier) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ContinueLocationChallengeStreakCommand>& type);
};

/// Rebuilds a set that has lost its milestone rewards. The set is not sent, so this does nothing on the service.
class ForceRefreshLocationMissionCommand : public ModelCommand {
public:
    ModelRef<class SoloClueModel> SoloClueModel;
    ModelRef<class CashierModel> CashierModel;
    ModelRef<PlayerModel> Player;

    ForceRefreshLocationMissionCommand() = default;
    ForceRefreshLocationMissionCommand(ModelRef<class SoloClueModel> soloClues, ModelRef<class CashierModel> cashier,
                                       ModelRef<PlayerModel> player, std::string_view setId);

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ForceRefreshLocationMissionCommand>& type);

private:
    Shared<SoloClueMissionSet> _mission;
};

}  // namespace Velmora::Model
