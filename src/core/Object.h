#pragma once

#include <functional>
#include <memory>

#include "core/Shared.h"

inline namespace Core {

class TypeInfo;

/// Base of everything that can be observed: by a `Handle`, as an event's listener or as the owner of a late callback.
/// It does not matter who owns the object. A copy is a new object that nobody observes yet.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) : enable_shared_from_this() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// The description of the object's run-time class. Throws when that class has none.
    const TypeInfo& GetType() const;

protected:
    /// Empties every handle to this object, present and future, ahead of its destruction.
    void ExpireHandles();

private:
    friend class Lifetime;

    mutable std::shared_ptr<bool> _alive;
};

/// Tells whether an object still exists. Not thread-safe.
class Lifetime {
public:
    Lifetime() = default;
    explicit Lifetime(const Object* object);

    bool IsAlive() const { return _alive && *_alive; }

    /// Unlike the object's address, this is not reused while anybody remembers the object.
    const void* Identity() const { return _alive.get(); }

private:
    std::shared_ptr<bool> _alive;
};

/// Observes an `Object` without owning it, and reads as empty once the object is gone. Using an empty one throws.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U* object) : _object(object), _lifetime(object) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Shared<U>& object) : Handle(object.Get()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : _object(other.Get()), _lifetime(other._lifetime) {}

    T* Get() const { return _lifetime.IsAlive() ? _object : nullptr; }
    T* operator->() const {
        if (!_lifetime.IsAlive()) ThrowNullReference();
        return _object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return _lifetime.IsAlive(); }

    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    template <class U>
    bool Is() const {
        return dynamic_cast<const U*>(Get()) != nullptr;
    }

    /// Handles compare by the object that they were made for, also after its end, so they can be keys.
    const void* Identity() const { return _lifetime.Identity(); }
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return Identity() == other.Identity();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Handle;

    T* _object = nullptr;
    Lifetime _lifetime;
};

template <class T>
Handle(T*) -> Handle<T>;

/// One more owner for an object that was made by `New`; empty for null. Throws for an object owned otherwise.
template <std::derived_from<Object> T>
Shared<T> Share(T* object) {
    return object ? Shared<T>(std::shared_ptr<T>(object->shared_from_this(), object)) : nullptr;
}

template <class... Args>
using Action = std::function<void(Args...)>;

/// A callback that is safe to store: it calls a method of `owner`, or a lambda that may capture `this`, and does
/// nothing once the owner is gone.
template <std::derived_from<Object> Owner, class Callback>
auto Bind(Owner* owner, Callback callback) {
    return [owner = Handle<Owner>(owner), callback = std::move(callback)]<class... Args>(Args&&... args) -> void {
        if (!owner) return;
        if constexpr (std::is_member_function_pointer_v<Callback>) {
            (owner.Get()->*callback)(std::forward<Args>(args)...);
        } else {
            callback(std::forward<Args>(args)...);
        }
    };
}

}  // namespace Core

template <class T>
struct std::hash<Handle<T>> {
    size_t operator()(const Handle<T>& handle) const { return std::hash<const void*>()(handle.Identity()); }
};
