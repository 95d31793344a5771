#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class RewardItem;

/// The reference id of the model that a reward item carries, in decimal; `none` when it carries no model.
std::string GetRewardRefId(const RewardItem& item, std::string_view none);

}  // namespace Velmora::Model
