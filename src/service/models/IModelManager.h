#pragma once

#include "service/models/Model.h"

namespace Lumo::Sdk {

/// What a command sees of the model host.
class IModelManager {
public:
    virtual ~IModelManager() = default;

    /// A new model with the next id, to be stored inside its parent and listed by the parent's GetModels.
    template <class T>
    Shared<T> Create() {
        Shared<T> model = New<T>();
        RegisterModel(model);
        return model;
    }
    /// A new model with the next id, to be stored on its own. Its owner lists the reference in GetDynamicRefs.
    template <class T>
    ModelRef<T> CreateRef() {
        ModelRef<T> ref(Create<T>());
        RegisterRef(ref);
        return ref;
    }
    /// Makes a model and its children known under the ids that they have, unless they are. It is for a model that was
    /// loaded where no GetModels lists it, and now moves to where commands will refer to it.
    virtual void Adopt(const Shared<Model>& model) = 0;

    virtual void SubscribeInbox() = 0;
    /// Takes the waiting inbox item, which runs once the current command has finished.
    virtual void ExecuteInboxCommand() = 0;

private:
    virtual void RegisterModel(const Shared<Model>& model) = 0;
    virtual void RegisterRef(const ModelRefBase& ref) = 0;
};

}  // namespace Lumo::Sdk
