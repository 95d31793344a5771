#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class EvidenceItemModel;

/// Brings the evidence in the streets up to what the player's currency stands for.
class CheckEvidencePlacementsCommand : public ModelCommand {
public:
    ModelRef<class EvidenceModel> EvidenceModel;
    ModelRef<class CashierModel> CashierModel;
    ModelRef<class CaseContainerModel> CaseContainerModel;

    CheckEvidencePlacementsCommand() = default;
    CheckEvidencePlacementsCommand(ModelRef<class EvidenceModel> evidence, ModelRef<class CashierModel> cashier,
                                   ModelRef<class CaseContainerModel> cases)
        : EvidenceModel(evidence), CashierModel(cashier), CaseContainerModel(cases) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CheckEvidencePlacementsCommand>& type);
};

/// Picks up a piece of evidence. One that is gone already is ignored.
class CollectEvidenceCommand : public ModelCommand {
public:
    ModelRef<EvidenceModel> EvidenceModelRef;
    ModelRef<CashierModel> CashierModelRef;
    ModelRef<LocationModel> LocationModelRef;
    ModelRef<EvidenceItemModel> EvidenceItemModelRef;

    CollectEvidenceCommand() = default;
    CollectEvidenceCommand(ModelRef<EvidenceModel> evidence, ModelRef<EvidenceItemModel> item,
                           ModelRef<CashierModel> cashier, ModelRef<LocationModel> location)
        : EvidenceModelRef(evidence),
          CashierModelRef(cashier),
          LocationModelRef(location),
          EvidenceItemModelRef(item) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CollectEvidenceCommand>& type);

private:
    /// Empty for an item that was collected before.
    Shared<EvidenceItemModel> Placed() const;
};

}  // namespace Velmora::Model
