#pragma once

#include "core/Guid.h"
#include "service/commands/Refusal.h"
#include "service/models/Model.h"

namespace Lumo::Sdk {

class ModelCommandContext;
class ModelManager;

/// A change to the player's models. It runs on the device and then, from its described fields, on the service.
class ModelCommand : public Object {
public:
    /// Refuses by throwing, before it has changed anything: nothing is rolled back.
    virtual void Execute(ModelCommandContext& context) = 0;
    /// The references that the host attaches to the live models before Execute, in this order; the first that names
    /// no registered model fails the command. These are the `ModelRef` fields in the order of the description, bases'
    /// first; a command that needs another order or set overrides this.
    virtual ModelRefList GetModelRefs() const;
    /// Why the command would be refused with its models as they are, or nothing. It changes nothing, so a screen asks
    /// it before sending the command: a refused command ends the session.
    virtual std::optional<Refusal> Check(const CheckContext& context) const;

    static void Describe(TypeBuilder<ModelCommand>& type);

protected:
    /// Throws the check's refusal as its kind of failure. Execute calls it first, so that the two cannot disagree.
    void RequireAccepted(const ModelCommandContext& context) const;
};

/// A command that only the service may send; it reaches the player through the inbox.
class TrustedCommand : public ModelCommand {
public:
    static void Describe(TypeBuilder<TrustedCommand>& type);
};

/// A trusted command issued by customer support.
class SupportCommand : public TrustedCommand {
public:
    /// The support action, set by the host.
    Guid Id;

    /// Support knows no reference ids, so the command finds its models here before it is sent.
    virtual void SetModelRefs(ModelManager& modelManager);

    static void Describe(TypeBuilder<SupportCommand>& type);
};

}  // namespace Lumo::Sdk
