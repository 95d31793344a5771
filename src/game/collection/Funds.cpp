/*
 * Answers how much of a currency the player has by asking the cashier for the pipeline's current
 * time, so the model and the pipeline must exist.
 */
#include "game/collection/Funds.h"

#include "game/shell/GameManager.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Funds {

int32_t Owned(Model::CurrencyType currency) {
    return Game().VelmoraModel->Cashier->GetCurrencyAmount(currency, Game().Pipeline->Time());
}

bool CanAfford(Model::CurrencyType currency, int32_t amount) {
    return Game().VelmoraModel->Cashier->CanAfford(currency, amount, Game().Pipeline->Time());
}

}  // namespace Velmora::Funds
