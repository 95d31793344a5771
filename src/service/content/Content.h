#pragma once

#include <memory>
#include <typeinfo>

#include "core/Shared.h"

namespace Lumo::Sdk {

/// A content object of any class, or none.
class Content {
public:
    Content() = default;
    template <class T>
    Content(const Shared<T>& object) {
        if (!object) return;
        _type = &typeid(T);
        void* whole = object.Get();
        if constexpr (std::is_polymorphic_v<T>) {
            T& value = *object;
            _type = &typeid(value);
            whole = dynamic_cast<void*>(&value);
        }
        _object = std::shared_ptr<void>(object.Pointer(), whole);
    }

    explicit operator bool() const { return _object != nullptr; }

    /// Empty for none. Throws unless the object's class is T or is described as derived from it.
    template <class T>
    Shared<T> Cast() const {
        return Shared<T>(std::shared_ptr<T>(_object, static_cast<T*>(AddressAs(typeid(T)))));
    }

private:
    void* AddressAs(const std::type_info& wanted) const;

    std::shared_ptr<void> _object;
    const std::type_info* _type = nullptr;
};

}  // namespace Lumo::Sdk
