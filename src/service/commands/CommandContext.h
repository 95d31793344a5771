#pragma once

#include "core/Guid.h"

namespace Lumo::Sdk {

class ICommandExecutionContext2;
class IDiscoverable;
class ISerializer;
class ISharedCommand;
class ISharedMessage;
class TrustedCommand;

/// What the contexts of model commands and of shared commands have in common.
class CommandContext {
public:
    /// The local player.
    const Guid PublicId;

    CommandContext(const CommandContext&) = delete;
    CommandContext& operator=(const CommandContext&) = delete;

    /// The services and sequence of the command now running. Throws before the first command.
    ICommandExecutionContext2& LumoContext() const;

protected:
    CommandContext(Guid publicId, const ISerializer& serializer) : PublicId(publicId), _serializer(serializer) {}
    ~CommandContext() = default;

    void Forward(Guid brokerId, const ISharedCommand& command);
    void Forward(Guid brokerId, const ISharedMessage& message);
    void Forward(const TrustedCommand& command);

    const ISerializer& _serializer;
    ICommandExecutionContext2* _lumoContext = nullptr;
};

}  // namespace Lumo::Sdk
