#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/Shared.h"
#include "core/types/Shape.h"

inline namespace Core {

template <class T>
class TypeBuilder;

/// Facts that one layer attaches to a type or member for its own use, found again by their class.
class Annotations {
public:
    void Add(std::any annotation) { _items.push_back(std::move(annotation)); }

    template <class A>
    const A* Find() const {
        for (const std::any& item : _items) {
            if (const A* found = std::any_cast<A>(&item)) return found;
        }
        return nullptr;
    }

private:
    std::vector<std::any> _items;
};

/// A field or property. Every `object` is the address of an instance of the type that lists the member.
struct MemberInfo {
    std::string_view Name;
    const Shape* Form = nullptr;
    const TypeInfo* DeclaringType = nullptr;

    /// Part of the JSON form: writable, and not marked transient.
    bool IsStored = true;

    /// A scene file must set it.
    bool IsRequired = false;
    Annotations Notes;

    /// Of the field itself; for a property, of the declaring class within the object.
    ptrdiff_t Offset = 0;
    std::function<void(const void* declaring, void* value)> Getter;
    std::function<void(void* declaring, const void* value)> Setter;

    bool IsField() const { return !Getter; }
    bool IsWritable() const { return IsField() || Setter; }

    /// Where a field lives; null for a property.
    void* Address(const void* object) const {
        return IsField() ? static_cast<char*>(const_cast<void*>(object)) + Offset : nullptr;
    }

    // `value` points at a value of the member's own type.
    void Read(const void* object, void* value) const;
    void Write(void* object, const void* value) const;

    /// A copy of the member's value.
    Boxed Get(const void* object) const;

    /// Changes a field in place, or a property by reading it, changing the copy and writing that back.
    void Modify(void* object, const std::function<void(void* value)>& change) const;
};

/// A method that data can name: a button's handler, the receiver of an animation event.
struct HandlerInfo {
    std::string_view Name;

    /// Null for a handler without an argument.
    const Shape* Parameter = nullptr;
    ptrdiff_t Offset = 0;
    std::function<void(void* declaring, const void* argument)> Call;

    void Invoke(void* object, const void* argument = nullptr) const {
        Call(static_cast<char*>(object) + Offset, argument);
    }
};

/// The run-time description of a class, built from its `Describe` function (see Describe.h).
class TypeInfo {
public:
    /// The name that is stored and sent, as "Velmora.Model.CashierModel".
    const std::string& FullName() const { return _fullName; }
    std::string_view Name() const;
    const std::type_info& Id() const { return *_id; }

    /// The first base, or null.
    const TypeInfo* Base() const { return _ancestors.empty() ? nullptr : _ancestors.front().Type; }
    bool IsAbstract() const { return _create == nullptr; }

    /// Whether this is `other` or has it among its bases, at any depth.
    bool Is(const TypeInfo& other) const { return Is(other.Id()); }
    bool Is(const std::type_info& other) const;
    template <class T>
    bool Is() const {
        return Is(typeid(T));
    }

    /// The address of a base within `object`, or null when there is no such base.
    void* Upcast(void* object, const std::type_info& base) const;

    /// A default-constructed, shared instance. Throws for an abstract type.
    Instance Create() const;

    /// As above, as a T; empty when the type is no T.
    template <class T>
    Shared<T> Create() const;

    /// Those of the bases first, then the type's own, each in the order of description.
    const std::vector<MemberInfo>& Members() const { return _members; }
    const MemberInfo* FindMember(std::string_view name) const;
    const HandlerInfo* FindHandler(std::string_view name) const;

    /// Set when the JSON form is not an object of members but that of one base, as for a class that is a list.
    const MemberInfo* StoredAs() const { return _storedAs.Form ? &_storedAs : nullptr; }
    const Annotations& Notes() const { return _notes; }

private:
    friend class TypeBuilderBase;
    friend class TypeRegistry;

    struct Ancestor {
        const TypeInfo* Type;
        ptrdiff_t Offset;
    };

    std::string _fullName;
    const std::type_info* _id = nullptr;
    std::shared_ptr<void> (*_create)() = nullptr;
    std::vector<Ancestor> _ancestors;
    std::vector<MemberInfo> _members;
    std::vector<HandlerInfo> _handlers;
    MemberInfo _storedAs;
    Annotations _notes;
};

/// Every described type of the program. Usable from any thread once `main` has begun.
namespace Types {

const TypeInfo* Find(const std::type_info& id);

/// Throws `NotSupportedException` for a class without a description.
const TypeInfo& Get(const std::type_info& id);

/// By exact full name.
const TypeInfo* Find(std::string_view fullName);

/// Ordered by full name.
const std::vector<const TypeInfo*>& All();

/// The C++ name with dots for "::", which is a type's full name unless its description gives another.
std::string DottedName(const std::type_info& id);

}  // namespace Types

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& type = Types::Get(typeid(T));
    return type;
}

/// An object with the description of its run-time class.
template <class T>
Instance InstanceOf(const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return {const_cast<void*>(dynamic_cast<const void*>(&object)), &Types::Get(typeid(object)), nullptr};
    } else {
        return {const_cast<T*>(&object), &TypeOf<T>(), nullptr};
    }
}

/// A shared instance as a T; empty when it is no T.
template <class T>
Shared<T> SharedAs(const Instance& instance) {
    void* address = instance ? instance.Type->Upcast(instance.Address, typeid(T)) : nullptr;
    return address ? Shared<T>(std::shared_ptr<T>(instance.Owner, static_cast<T*>(address))) : nullptr;
}

template <class T>
Shared<T> TypeInfo::Create() const {
    return SharedAs<T>(Create());
}

}  // namespace Core
