#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>

#include "core/Errors.h"

inline namespace Core {

/// Shared ownership of an object whose identity matters. Using an empty one throws.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}
    explicit Shared(std::shared_ptr<T> pointer) : _pointer(std::move(pointer)) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Shared(Shared<U> other) : _pointer(std::move(other._pointer)) {}

    T* operator->() const {
        if (!_pointer) ThrowNullReference();
        return _pointer.get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return _pointer != nullptr; }

    T* Get() const { return _pointer.get(); }
    const std::shared_ptr<T>& Pointer() const { return _pointer; }

    /// The same object as a U; empty when there is none or it is of another class.
    template <class U>
    Shared<U> As() const {
        return Shared<U>(std::dynamic_pointer_cast<U>(_pointer));
    }

    template <class U>
    bool Is() const {
        return dynamic_cast<const U*>(Get()) != nullptr;
    }

    /// Like `As`, but an object of another class is an error.
    template <class U>
    Shared<U> Cast() const {
        Shared<U> result = As<U>();
        if (_pointer && !result) throw InvalidCastException("Specified cast is not valid.");
        return result;
    }

    template <class U>
    bool operator==(const Shared<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Shared;

    std::shared_ptr<T> _pointer;
};

template <class T, class... Args>
Shared<T> New(Args&&... args) {
    // Not make_shared: it costs several times as much to compile, and there are a thousand classes.
    return Shared<T>(std::shared_ptr<T>(new T(std::forward<Args>(args)...)));
}

}  // namespace Core

template <class T>
struct std::hash<Shared<T>> {
    size_t operator()(const Shared<T>& shared) const { return std::hash<const void*>()(shared.Get()); }
};
