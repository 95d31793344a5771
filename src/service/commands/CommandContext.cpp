/*
 * Sends commands and messages out of a running command: each is serialized with its type and
 * handed to the service that carries it. The services come from `_lumoContext`, which a derived
 * context sets in its `Begin`; until then each send throws.
 */
#include "service/commands/CommandContext.h"

#include "core/Errors.h"
#include "service/commands/ModelCommand.h"
#include "service/commands/Services.h"
#include "service/commands/SharedCommand.h"
#include "service/serialization/ISerializer.h"

namespace Lumo::Sdk {

ICommandExecutionContext2& CommandContext::LumoContext() const {
    if (!_lumoContext) throw InvalidOperationException("No command has run in this context yet");
    return *_lumoContext;
}

void CommandContext::Forward(Guid brokerId, const ISharedCommand& command) {
    LumoContext().SharedModelService().Execute(brokerId, PublicId, _serializer.SerializeWithType(command));
}

void CommandContext::Forward(Guid brokerId, const ISharedMessage& message) {
    LumoContext().BrokerService().Publish(brokerId, PublicId, _serializer.SerializeWithType(message));
}

// Unlike the other two, this passes no sender id.
void CommandContext::Forward(const TrustedCommand& command) {
    LumoContext().InboxService().Send(InboxMessageType::TrustedCommand, _serializer.SerializeWithType(command));
}

}  // namespace Lumo::Sdk
