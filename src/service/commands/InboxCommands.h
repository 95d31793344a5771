#pragma once

#include "service/commands/ModelCommand.h"

namespace Lumo::Sdk {

/// Runs the waiting inbox item. Being a command, it makes device and service run the item at the same point.
class ExecuteInboxCommand final : public ModelCommand {
public:
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ExecuteInboxCommand>& type);
};

class SubscribeInboxCommand final : public ModelCommand {
public:
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SubscribeInboxCommand>& type);
};

}  // namespace Lumo::Sdk
