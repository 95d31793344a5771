#pragma once

#include "core/Guid.h"
#include "core/OrderedMap.h"
#include "service/models/Model.h"

namespace Lumo::Sdk {

/// The root of one player's models.
class PrimaryModel : public Model {
public:
    /// The last id handed out. Ids are never reused.
    int64_t RunningRefId = 0;
    /// By shared model, the sequence of the newest command whose side effects this player has caused.
    OrderedMap<Guid, int64_t> HighestExecutedSharedCommand;

    static void Describe(TypeBuilder<PrimaryModel>& type);
};

}  // namespace Lumo::Sdk
