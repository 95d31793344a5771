/*
 * Describes the fields of the model base classes for serialization and supplies their defaults: no
 * children, no separately stored references.
 */
#include "service/models/Model.h"

#include "core/types/Describe.h"
#include "service/models/PrimaryModel.h"
#include "service/models/SharedModel.h"

namespace Lumo::Sdk {

DESCRIBE(Model) {
    type.Base<Object>().Abstract().FIELDS(RefId);
}

ModelList Model::GetModels() const {
    return {};
}

ModelRefList Model::GetDynamicRefs() const {
    return {};
}

DESCRIBE(PrimaryModel) {
    type.Base<Model>().FIELDS(RunningRefId, HighestExecutedSharedCommand);
}

DESCRIBE(SharedModel) {
    type.Base<Object>().Abstract();
}

// Every player may hold the model unless a derived class overrides this.
bool SharedModel::Authorize(Guid) const {
    return true;
}

}  // namespace Lumo::Sdk
