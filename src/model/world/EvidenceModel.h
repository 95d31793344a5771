#pragma once

#include "model/RandomModel.h"
#include "model/Sdk.h"

namespace Velmora::Model {

/// A piece of evidence that lies in a street. Its reward was pulled when it was placed.
class EvidenceItemModel : public Model, public IAnalyzable {
public:
    OptionalText MapLocationId;
    int64_t RewardEntryId = 0;

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<EvidenceItemModel>& type);
};

/// The evidence on the map. Each item stands for one unit of the cashier's `Evidence` currency.
class EvidenceModel : public Model, public IAnalyzable {
public:
    RandomModel Random;
    /// Only stored.
    Optional<List<int32_t>> EvidenceLocations;
    /// Oldest first.
    List<Shared<EvidenceItemModel>> Evidences;

    void Init(const ModelCommandContext& context);
    ModelList GetModels() const override { return {Evidences}; }

    /// Tops the map up to the currency, two items at a time.
    void PlaceEvidences(ModelCommandContext& context, CashierModel& cashier, const CaseContainerModel& cases);
    /// Places nothing when every open location is full.
    void AddEvidence(ModelCommandContext& context, CashierModel& cashier, const CaseContainerModel& cases);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<EvidenceModel>& type);
};

}  // namespace Velmora::Model
