/*
 * Places evidence and lets the player collect it. Collecting looks the item up among the placed
 * ones, pays one unit of evidence currency, gives the reward booked for the item and removes it.
 */
#include "model/missions/cases/EvidenceCommands.h"

#include "core/types/Describe.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/world/EvidenceModel.h"

namespace Velmora::Model {

DESCRIBE(CheckEvidencePlacementsCommand) {
    type.Base<ModelCommand>().FIELDS(EvidenceModel, CashierModel, CaseContainerModel);
}

void CheckEvidencePlacementsCommand::Execute(ModelCommandContext& context) {
    EvidenceModel->PlaceEvidences(context, *CashierModel, *CaseContainerModel);
}

DESCRIBE(CollectEvidenceCommand) {
    type.Base<ModelCommand>().FIELDS(EvidenceModelRef, CashierModelRef, LocationModelRef, EvidenceItemModelRef);
}

std::optional<Refusal> CollectEvidenceCommand::Check(const CheckContext&) const {
    const auto item = Placed();
    // An item already gone is no refusal, because `Execute` then does nothing. Only a placed item
    // whose reward entry is missing is refused.
    if (!item || CashierModelRef->GetRewardEntryById(item->RewardEntryId)) return std::nullopt;
    return Refuse<KeyNotFoundException>("LOC_ERROR_REWARD_GONE", "The evidence has lost its reward entry {0}",
                                        item->RewardEntryId);
}

void CollectEvidenceCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    const auto item = Placed();
    if (!item) return;

    CashierModelRef->Pay(CurrencyType::Evidence, 1, CurrencyTarget::None, context.Time);
    CashierModelRef->GiveRewardEntryToPlayer(item->RewardEntryId, context);
    // Once removed, the item is no longer found by `Placed`, so repeating the command neither pays
    // nor gives again.
    EvidenceModelRef->Evidences.Remove(item);
}

Shared<EvidenceItemModel> CollectEvidenceCommand::Placed() const {
    // Compares ids only, so the reference need not lead to an existing item.
    return EvidenceModelRef->Evidences.Find(
        [&](const auto& candidate) { return candidate->RefId == EvidenceItemModelRef.RefId(); });
}

}  // namespace Velmora::Model
