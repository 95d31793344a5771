/*
 * Ties a reference to its model through a link that all copies share, and stores only the link's
 * id.
 */
#include "service/models/ModelRef.h"

#include "core/types/Describe.h"
#include "service/models/Model.h"

namespace Lumo::Sdk {

ModelRefBase::ModelRefBase(Shared<Model> model) : _link(New<Link>()) {
    // The id is copied once, so the model must be registered before a reference to it is made.
    _link->RefId = model->RefId;
    _link->Target = std::move(model);
}

void ModelRefBase::Attach(Shared<Model> model) const {
    if (model->RefId != RefId()) throw Exception("Mismatching RefId");
    _link->Target = std::move(model);
}

DESCRIBE(ModelRefBase::Link) {
    type.Name("Lumo.Sdk.ModelRefBase").FIELDS(RefId);
}

// Presents a reference as an optional Link, so that an absent one has no inner value.
class ModelRefBase::StoredShape final : public OptionalShape {
public:
    StoredShape() : OptionalShape(typeid(ModelRefBase), OperationsOf<ModelRefBase>()) {}

    const Shape& Inner() const override { return ShapeOf<Link>(); }
    const void* Get(const void* ref) const override { return static_cast<const ModelRefBase*>(ref)->_link.Get(); }
    void Reset(void* ref) const override { *static_cast<ModelRefBase*>(ref) = nullptr; }
    // Gives the reader a link to fill; a new one has no target until Attach.
    void* Ensure(void* ref) const override {
        Shared<Link>& link = static_cast<ModelRefBase*>(ref)->_link;
        if (!link) link = New<Link>();
        return link.Get();
    }
};

const Shape& ModelRefBase::StoredForm() {
    return SingleShape<StoredShape>::Get();
}

}  // namespace Lumo::Sdk
