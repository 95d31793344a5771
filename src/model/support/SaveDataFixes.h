#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// A repair that is offered to each player once. The blackboard remembers its id, also where it did not apply.
struct SaveDataFix {
    std::string Id;
    bool (*Applies)(const VelmoraModel& root);
    void (*Apply)(VelmoraModel& root, ModelCommandContext& context);
};

/// In the order in which they run.
const List<SaveDataFix>& Fixes();

}  // namespace Velmora::Model
