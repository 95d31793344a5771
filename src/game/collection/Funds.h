#pragma once

#include "model/economy/EconomyTypes.h"

/// The player's money, as it is now. A refused command ends the session, so screens ask here before they send one.
namespace Velmora::Funds {

int32_t Owned(Model::CurrencyType currency);
bool CanAfford(Model::CurrencyType currency, int32_t amount);

}  // namespace Velmora::Funds
