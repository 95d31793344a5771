#pragma once

#include "model/economy/EconomyTypes.h"

/// The player's money, as it is now, for screens to show. Whether a command can be paid for is the command's check.
namespace Velmora::Funds {

int32_t Owned(Model::CurrencyType currency);
bool CanAfford(Model::CurrencyType currency, int32_t amount);

}  // namespace Velmora::Funds
