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

void CollectEvidenceCommand::Execute(ModelCommandContext& context) {
    auto& placed = EvidenceModelRef->Evidences;
    const auto item =
        placed.Find([&](const auto& candidate) { return candidate->RefId == EvidenceItemModelRef.RefId(); });
    if (!item) return;
    if (!CashierModelRef->GetRewardEntryById(item->RewardEntryId)) {
        throw KeyNotFoundException(Format("The evidence has lost its reward entry {0}", item->RewardEntryId));
    }

    CashierModelRef->Pay(CurrencyType::Evidence, 1, CurrencyTarget::None, context.Time);
    CashierModelRef->GiveRewardEntryToPlayer(item->RewardEntryId, context);
    placed.Remove(item);
}

}  // namespace Velmora::Model
