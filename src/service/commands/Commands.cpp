#include "core/types/Describe.h"
#include "service/commands/ModelCommand.h"
#include "service/commands/SharedCommand.h"

namespace Lumo::Sdk {

DESCRIBE(ModelCommand) {
    type.Base<Object>();
}

ModelRefList ModelCommand::GetModelRefs() const {
    return {};
}

DESCRIBE(TrustedCommand) {
    type.Base<ModelCommand>();
}

DESCRIBE(SupportCommand) {
    type.Base<TrustedCommand>().FIELDS(Id);
}

void SupportCommand::SetModelRefs(ModelManager&) {}

DESCRIBE(ISharedCommand) {
    type.Base<Object>();
}

DESCRIBE(SharedCommand) {
    type.Base<ISharedCommand>();
}

DESCRIBE(ISharedMessage) {
    type.Base<Object>().Abstract();
}

}  // namespace Lumo::Sdk
