/*
 * Describes the base classes of commands and messages to the type system and gives model commands
 * their defaults: references are found through the description, and nothing is refused.
 */
#include "core/types/Describe.h"
#include "service/commands/ModelCommand.h"
#include "service/commands/ModelCommandContext.h"
#include "service/commands/SharedCommand.h"

namespace Lumo::Sdk {

DESCRIBE(ModelCommand) {
    type.Base<Object>();
}

ModelRefList ModelCommand::GetModelRefs() const {
    ModelRefList refs;
    // The cast yields the start of the most derived object, the same class that `typeid(*this)`
    // looks up, so the described members are located from the right address.
    const void* command = dynamic_cast<const void*>(this);
    for (const MemberInfo& member : Types::Get(typeid(*this)).Members()) {
        // Forms are compared by address, not by content.
        if (member.Form == &ModelRefBase::StoredForm())
            refs.Add(*static_cast<const ModelRefBase*>(member.Address(command)));
    }
    return refs;
}

std::optional<Refusal> ModelCommand::Check(const CheckContext&) const {
    return std::nullopt;
}

void ModelCommand::RequireAccepted(const ModelCommandContext& context) const {
    if (const auto refusal = Check({context.ContentManager, context.Time})) refusal->Throw();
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
