#pragma once

#include <cstdint>

#include "core/Core.h"

inline namespace Core {
class Shape;
template <class T>
struct ShapeFor;
}  // namespace Core

namespace Lumo::Sdk {

class Model;

/// Points to a model by its id, which is all that is stored of it. A default reference is absent and stored as null.
/// Copies are one reference: a model attached through any of them shows through all.
class ModelRefBase {
public:
    ModelRefBase() = default;
    ModelRefBase(std::nullptr_t) {}
    explicit ModelRefBase(Shared<Model> model);

    /// Whether there is a reference, loaded or not.
    explicit operator bool() const { return static_cast<bool>(_link); }
    bool operator==(std::nullptr_t) const { return !_link; }
    /// Throws when absent.
    int64_t RefId() const { return _link->RefId; }
    bool IsAttached() const { return _link && _link->Target; }
    /// Empty until attached.
    Shared<Model> GetObject() const { return _link ? _link->Target : nullptr; }
    /// Throws unless the model has this reference's id.
    void Attach(Shared<Model> model) const;

    /// The shape of every reference in type descriptions.
    static const Shape& StoredForm();

    /// What the copies of a reference share.
    struct Link {
        int64_t RefId = 0;
        Shared<Model> Target;

        static void Describe(TypeBuilder<Link>& type);
    };

private:
    class StoredShape;

    Shared<Link> _link;
};

/// A reference to a T: a member of the model that owns a separately stored T, or of a command that changes a T.
template <class T>
class ModelRef : public ModelRefBase {
public:
    ModelRef() = default;
    ModelRef(std::nullptr_t) {}
    ModelRef(const Shared<T>& model) : ModelRefBase(model) {}

    /// Empty unless a T is attached.
    Shared<T> Ref() const { return GetObject().template As<T>(); }
    /// These throw unless a T is attached.
    T* operator->() const { return &*Ref(); }
    T& operator*() const { return *Ref(); }
};

}  // namespace Lumo::Sdk

template <class T>
struct Core::ShapeFor<Lumo::Sdk::ModelRef<T>> {
    static const Shape& Get() { return Lumo::Sdk::ModelRefBase::StoredForm(); }
};
