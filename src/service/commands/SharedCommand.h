#pragma once

#include "core/Core.h"

namespace Lumo::Sdk {

class SharedCommandContext;

/// A change to a shared model. It runs on the service and on every client that holds the model.
class ISharedCommand : public Object {
public:
    virtual void Execute(SharedCommandContext& context) = 0;

    static void Describe(TypeBuilder<ISharedCommand>& type);
};

class SharedCommand : public ISharedCommand {
public:
    static void Describe(TypeBuilder<SharedCommand>& type);
};

/// A message published on a broker, such as a line of guild chat.
class ISharedMessage : public Object {
public:
    static void Describe(TypeBuilder<ISharedMessage>& type);
};

}  // namespace Lumo::Sdk
